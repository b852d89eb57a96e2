#include "platform/opengl_path_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "viewer/strip_picture.h"

namespace tornel::platform {

namespace {

// A notch of the wheel (120) zooms by a fifth.
constexpr double kZoomPerWheelUnit = 1.0015;
// Beyond this many vertices in view a frame is drawn in memory and shown as one picture: the
// software renderer spends more on setting up each line than lighting a picture's pixels costs,
// and a path this dense has more segments than the view has pixels to tell them apart.
constexpr std::size_t kMostVerticesAsLines = 20000;
// The levels made ahead after a drawing: those of a zoom into it of up to eight times.
constexpr int kFinerLevelsWhenIdle = 3;

// Null where the context has no fixed-function calls (a core profile or OpenGL ES).
QOpenGLFunctions_1_1* fixedFunctions(QOpenGLContext* context) {
    return context ? QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context) : nullptr;
}

bool probeOpenGl() {
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
    const bool drawable = fixedFunctions(&context) != nullptr;
    context.doneCurrent();
    return drawable;
}

}  // namespace

bool openGlAvailable() {
    static const bool available = probeOpenGl();
    return available;
}

OpenGlPathView::OpenGlPathView(QWidget* parent) : QOpenGLWidget(parent) { setCursor(Qt::OpenHandCursor); }

OpenGlPathView::~OpenGlPathView() { releaseBuffers(); }

void OpenGlPathView::releaseBuffers() {
    if (buffers_.empty()) return;
    makeCurrent();
    for (auto& [level, buffer] : buffers_) {
        if (buffer) buffer->destroy();
    }
    buffers_.clear();
    doneCurrent();
}

void OpenGlPathView::draw(std::vector<core::DrawVertex> strip, core::PlanePoint origin,
                          const core::PathBounds& bounds) {
    // The old levels' buffers go before the levels they were filled from.
    releaseBuffers();
    detail_ = core::StripDetail(std::move(strip));
    firstFrame_ = true;
    ++drawing_;
    origin_ = origin;
    bounds_ = bounds;
    fitPath();
}

// The level a frame at this scale needs, made while nothing else waits, so that the first zoom
// or pan after a drawing finds it; then, one at each pause, the finer levels the first notches of
// a zoom into the path ask for, until one is the full strip. A new drawing ends the chain.
void OpenGlPathView::makeLevelsWhenIdle(double pixelsPerMillimetre, int finerLevels) {
    QTimer::singleShot(0, this, [this, pixelsPerMillimetre, finerLevels, drawing = drawing_] {
        if (drawing != drawing_) return;
        if (&detail_.forScale(pixelsPerMillimetre) == &detail_.full() || finerLevels == 0) return;
        makeLevelsWhenIdle(2.0 * pixelsPerMillimetre, finerLevels - 1);
    });
}

void OpenGlPathView::fitPath() {
    view_.setViewSize(width(), height());
    view_.fit(bounds_);
    followsFit_ = true;
    update();
}

void OpenGlPathView::zoomAt(QPointF at, int wheelAngle) {
    if (wheelAngle == 0) return;
    view_.zoomAt(core::PlanePoint{at.x(), at.y()}, std::pow(kZoomPerWheelUnit, wheelAngle));
    followsFit_ = false;
    update();
}

void OpenGlPathView::resizeEvent(QResizeEvent* event) {
    QOpenGLWidget::resizeEvent(event);
    // The surface's own size in the pixels the mouse gives, whatever the screen's pixel ratio. A
    // zoomed view keeps its scale and the point at its centre.
    view_.setViewSize(width(), height());
    if (followsFit_) view_.fit(bounds_);
}

QOpenGLBuffer* OpenGlPathView::bufferOf(const core::StripLevel& level) {
    if (buffersRefused_) return nullptr;
    if (const auto made = buffers_.find(&level); made != buffers_.end()) return made->second.get();
    // A buffer's size is an int: a strip beyond it is drawn from memory.
    const std::size_t bytes = level.vertices.size() * sizeof(core::DrawVertex);
    if (bytes > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
    auto buffer = std::make_unique<QOpenGLBuffer>(QOpenGLBuffer::VertexBuffer);
    if (!buffer->create()) {
        buffersRefused_ = true;  // drawn from memory instead
        return nullptr;
    }
    buffer->bind();
    buffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    buffer->allocate(level.vertices.data(), static_cast<int>(bytes));
    buffer->release();
    return buffers_.emplace(&level, std::move(buffer)).first->second.get();
}

core::StripBox OpenGlPathView::visibleBox() const {
    const core::PlanePoint topLeft = view_.toProgram({-1.0, -1.0});
    const core::PlanePoint bottomRight = view_.toProgram({view_.width() + 1.0, view_.height() + 1.0});
    return core::StripBox{topLeft.x - origin_.x, bottomRight.y - origin_.y, bottomRight.x - origin_.x,
                          topLeft.y - origin_.y};
}

// Program millimetres (from the origin) to the view's -1..1, through the transform's scale and
// centre: the only thing a zoom or a pan changes.
void OpenGlPathView::loadProjection() {
    QOpenGLFunctions_1_1* gl = fixedFunctions(context());
    const double sx = 2.0 * view_.scale() / view_.width();
    const double sy = 2.0 * view_.scale() / view_.height();
    const core::PlanePoint centre = view_.centre();
    const GLdouble matrix[16] = {
        sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, sx * (origin_.x - centre.x), sy * (origin_.y - centre.y), 0, 1};
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadMatrixd(matrix);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
}

void OpenGlPathView::paintGL() {
    QOpenGLFunctions_1_1* gl = fixedFunctions(context());
    if (!gl) return;
    const qreal ratio = devicePixelRatioF();
    gl->glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
    gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    // The coarsest level that stays within half a pixel of the full strip on this screen. The
    // first frame of a drawing shows the full strip instead, as soon as the path is read: making
    // a level of a large path takes longer than drawing the path once.
    const core::StripLevel& level = firstFrame_ ? detail_.full() : detail_.forScale(view_.scale() * ratio);
    if (firstFrame_) makeLevelsWhenIdle(view_.scale() * ratio, kFinerLevelsWhenIdle);
    firstFrame_ = false;
    if (level.vertices.size() < 2) return;
    const std::vector<core::StripRun> runs = level.runsWithin(visibleBox());
    std::size_t inView = 0;
    for (const core::StripRun& run : runs) inView += run.count;
    if (inView > kMostVerticesAsLines) {
        drawAsPicture(level, runs);
        return;
    }
    loadProjection();
    // Each segment takes the colour of the vertex it ends at (the last vertex of a line leads
    // the flat shading), as on the picture.
    gl->glShadeModel(GL_FLAT);
    static_assert(std::is_standard_layout_v<core::DrawVertex>);
    constexpr GLsizei stride = sizeof(core::DrawVertex);
    // From the bound buffer a pointer is an offset into it; without one, into the level's memory.
    QOpenGLBuffer* buffer = bufferOf(level);
    auto field = [&](std::size_t offset) -> const void* {
        if (buffer) return reinterpret_cast<const void*>(offset);
        return reinterpret_cast<const char*>(level.vertices.data()) + offset;
    };
    if (buffer) buffer->bind();
    gl->glEnableClientState(GL_VERTEX_ARRAY);
    gl->glEnableClientState(GL_COLOR_ARRAY);
    gl->glVertexPointer(2, GL_FLOAT, stride, field(offsetof(core::DrawVertex, x)));
    gl->glColorPointer(4, GL_UNSIGNED_BYTE, stride, field(offsetof(core::DrawVertex, colour)));
    for (const core::StripRun& run : runs)
        gl->glDrawArrays(GL_LINE_STRIP, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    gl->glDisableClientState(GL_COLOR_ARRAY);
    gl->glDisableClientState(GL_VERTEX_ARRAY);
    if (buffer) buffer->release();
}

// The frame's pixels over the whole surface, from its bottom-left corner, in place of the lines.
void OpenGlPathView::drawAsPicture(const core::StripLevel& level, const std::vector<core::StripRun>& runs) {
    QOpenGLFunctions_1_1* gl = fixedFunctions(context());
    const qreal ratio = devicePixelRatioF();
    const int pixelsWide = static_cast<int>(std::lround(width() * ratio));
    const int pixelsHigh = static_cast<int>(std::lround(height() * ratio));
    const core::PlanePoint corner = view_.toProgram({0.0, static_cast<double>(height())});
    const core::StripFrame frame{pixelsWide, pixelsHigh, corner.x - origin_.x, corner.y - origin_.y,
                                 view_.scale() * ratio};
    const std::vector<core::VertexColour> pixels = core::drawStripPicture(level.vertices, runs, frame);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadIdentity();
    gl->glRasterPos2f(-1.0f, -1.0f);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl->glDrawPixels(pixelsWide, pixelsHigh, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

void OpenGlPathView::wheelEvent(QWheelEvent* event) {
    zoomAt(event->position(), event->angleDelta().y());
    event->accept();
}

void OpenGlPathView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    dragging_ = false;
    pressAt_ = lastAt_ = event->position();
}

void OpenGlPathView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPointF at = event->position();
    if (!dragging_ && (at - pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
    if (!dragging_) setCursor(Qt::ClosedHandCursor);
    dragging_ = true;
    view_.panBy(at.x() - lastAt_.x(), at.y() - lastAt_.y());
    lastAt_ = at;
    followsFit_ = false;
    update();
}

void OpenGlPathView::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    mouseMoveEvent(event);
    pressed_ = false;
    setCursor(Qt::OpenHandCursor);
    if (!dragging_) emit clicked();
    dragging_ = false;
}

}  // namespace tornel::platform
