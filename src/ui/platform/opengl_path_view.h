// The viewer's OpenGL drawing surface, the Draw view: the path as one line strip in a vertex
// buffer filled once per drawing, so a frame of a zoom or a pan is one draw call whatever the
// program's size. The mouse wheel zooms around the cursor, a drag pans, a click without a drag
// is told to the window.
#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLWidget>
#include <vector>

#include "viewer/draw_path.h"
#include "viewer/view_transform.h"

namespace tornel::platform {

// Whether this display can give an OpenGL context with the OpenGL 1.1 drawing calls. Asked once
// per run: a machine without GL shows a message instead of a surface that cannot draw.
bool openGlAvailable();

class OpenGlPathView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit OpenGlPathView(QWidget* parent);
    ~OpenGlPathView() override;

    // Takes the strip (vertices from origin) for the buffer and fits the view to bounds; drawn at
    // the next paint, and again whenever the surface is uncovered.
    void draw(std::vector<core::DrawVertex> strip, core::PlanePoint origin, const core::PathBounds& bounds);
    // The whole path in the view, as after a drawing.
    void fitPath();
    // The wheel's zoom, at a point of the surface: one notch of a wheel is 120.
    void zoomAt(QPointF at, int wheelAngle);

    const core::ViewTransform& transform() const { return view_; }

signals:
    // A press and release with no drag between them.
    void clicked();

protected:
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void uploadStrip();
    void loadProjection();

    // Held until the next paint fills the buffer with it; kept for drawing from memory where the
    // context gives no buffers.
    std::vector<core::DrawVertex> strip_;
    std::size_t vertexCount_ = 0;
    bool uploadPending_ = false;
    QOpenGLBuffer buffer_{QOpenGLBuffer::VertexBuffer};
    core::PlanePoint origin_{0.0, 0.0};
    core::PathBounds bounds_;
    core::ViewTransform view_;
    // Until the user zooms or pans, the path stays fitted as the surface changes size.
    bool followsFit_ = true;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressAt_;
    QPointF lastAt_;
};

}  // namespace tornel::platform
