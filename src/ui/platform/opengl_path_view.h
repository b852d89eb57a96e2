// The viewer's OpenGL drawing surface, the Draw view: the path as a line strip in vertex buffers,
// one for each level of detail a frame has needed, so that a frame of a zoom or a pan draws no
// more vertices than the screen can tell apart and only the chunks of them in view. The mouse
// wheel zooms around the cursor, a drag pans, a click without a drag is told to the window.
#pragma once

#include <QOpenGLBuffer>
#include <QOpenGLWidget>
#include <map>
#include <memory>
#include <vector>

#include "viewer/draw_path.h"
#include "viewer/strip_detail.h"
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
    // The level's buffer, filled at the first frame that draws the level; null where the context
    // gives no buffers, and the level is drawn from memory.
    QOpenGLBuffer* bufferOf(const core::StripLevel& level);
    void releaseBuffers();
    void makeLevelsWhenIdle(double pixelsPerMillimetre, int finerLevels);
    void loadProjection();
    void drawAsPicture(const core::StripLevel& level, const std::vector<core::StripRun>& runs);
    // What the view shows, in the strip's millimetres from the origin, a pixel wider all round.
    core::StripBox visibleBox() const;

    // The strip and the coarser levels made of it; the levels are kept in memory for the next
    // level to be made from and for drawing where there are no buffers.
    core::StripDetail detail_;
    std::map<const core::StripLevel*, std::unique_ptr<QOpenGLBuffer>> buffers_;
    bool buffersRefused_ = false;
    // Until the first frame after a drawing is painted.
    bool firstFrame_ = false;
    // Counts the drawings, so that levels made when idle are made of the path at hand.
    std::size_t drawing_ = 0;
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
