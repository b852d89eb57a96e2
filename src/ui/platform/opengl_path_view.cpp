#include "platform/opengl_path_view.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>
#include <type_traits>

namespace tornel::platform {

namespace {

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

void setColour(QOpenGLFunctions_1_1& gl, core::StripColour colour) {
    gl.glColor3f(colour.red, colour.green, colour.blue);
}

}  // namespace

bool openGlAvailable() {
    static const bool available = probeOpenGl();
    return available;
}

OpenGlPathView::OpenGlPathView(QWidget* parent) : QOpenGLWidget(parent) {}

void OpenGlPathView::draw(std::vector<core::StripVertex> strip) {
    strip_ = std::move(strip);
    update();
}

void OpenGlPathView::paintGL() {
    QOpenGLFunctions_1_1* gl = fixedFunctions(context());
    if (!gl) return;
    const qreal ratio = devicePixelRatioF();
    gl->glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
    const core::StripColour ground = core::kStripBackground;
    gl->glClearColor(ground.red, ground.green, ground.blue, 1.0f);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    // Each segment takes the colour of the vertex it ends at, as on the picture; no projection is
    // set, so the view spans -1 to 1 on both axes.
    gl->glShadeModel(GL_FLAT);
    setColour(*gl, core::kStripCutting);
    if (strip_.empty()) return;
    // One line strip, handed over as arrays: a million glVertex calls would take the software
    // renderer most of a second.
    static_assert(std::is_standard_layout_v<core::StripVertex>);
    constexpr GLsizei stride = sizeof(core::StripVertex);
    gl->glEnableClientState(GL_VERTEX_ARRAY);
    gl->glEnableClientState(GL_COLOR_ARRAY);
    gl->glVertexPointer(2, GL_FLOAT, stride, &strip_.front().x);
    gl->glColorPointer(3, GL_FLOAT, stride, &strip_.front().colour.red);
    gl->glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(strip_.size()));
    gl->glDisableClientState(GL_COLOR_ARRAY);
    gl->glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace tornel::platform
