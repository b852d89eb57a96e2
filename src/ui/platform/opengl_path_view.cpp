#include "platform/opengl_path_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QWheelEvent>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace tornel::platform {

namespace {

// A notch of the wheel (120) zooms by a fifth.
constexpr double kZoomPerWheelUnit = 1.0015;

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

OpenGlPathView::~OpenGlPathView() {
    if (!buffer_.isCreated()) return;
    makeCurrent();
    buffer_.destroy();
    doneCurrent();
}

void OpenGlPathView::draw(std::vector<core::DrawVertex> strip, core::PlanePoint origin,
                          const core::PathBounds& bounds) {
    strip_ = std::move(strip);
    vertexCount_ = strip_.size();
    uploadPending_ = true;
    origin_ = origin;
    bounds_ = bounds;
    fitPath();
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

void OpenGlPathView::uploadStrip() {
    uploadPending_ = false;
    if (!buffer_.isCreated() && !buffer_.create()) return;  // drawn from memory instead
    buffer_.bind();
    buffer_.setUsagePattern(QOpenGLBuffer::StaticDraw);
    buffer_.allocate(strip_.data(), static_cast<int>(strip_.size() * sizeof(core::DrawVertex)));
    buffer_.release();
    strip_ = {};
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
    if (vertexCount_ < 2) return;
    if (uploadPending_) uploadStrip();
    loadProjection();
    // Each segment takes the colour of the vertex it ends at (the last vertex of a line leads
    // the flat shading), as on the picture.
    gl->glShadeModel(GL_FLAT);
    static_assert(std::is_standard_layout_v<core::DrawVertex>);
    constexpr GLsizei stride = sizeof(core::DrawVertex);
    // From the bound buffer a pointer is an offset into it; without one, into the memory strip.
    const bool fromBuffer = buffer_.isCreated();
    auto field = [&](std::size_t offset) -> const void* {
        if (fromBuffer) return reinterpret_cast<const void*>(offset);
        return reinterpret_cast<const char*>(strip_.data()) + offset;
    };
    if (fromBuffer) buffer_.bind();
    gl->glEnableClientState(GL_VERTEX_ARRAY);
    gl->glEnableClientState(GL_COLOR_ARRAY);
    gl->glVertexPointer(2, GL_FLOAT, stride, field(offsetof(core::DrawVertex, x)));
    gl->glColorPointer(4, GL_UNSIGNED_BYTE, stride, field(offsetof(core::DrawVertex, colour)));
    gl->glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(vertexCount_));
    gl->glDisableClientState(GL_COLOR_ARRAY);
    gl->glDisableClientState(GL_VERTEX_ARRAY);
    if (fromBuffer) buffer_.release();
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
