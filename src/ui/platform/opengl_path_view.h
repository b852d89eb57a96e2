// The viewer's OpenGL drawing surface: one line strip over a cleared background, drawn with the
// fixed-function calls of OpenGL 1.1 on whatever context the desktop gives.
#pragma once

#include <QOpenGLWidget>
#include <vector>

#include "viewer/view_strip.h"

namespace tornel::platform {

// Whether this display can give an OpenGL context with the OpenGL 1.1 drawing calls. Asked once
// per run: a machine without GL shows a message instead of a surface that cannot draw.
bool openGlAvailable();

class OpenGlPathView : public QOpenGLWidget {
public:
    explicit OpenGlPathView(QWidget* parent);

    // Replaces the strip and draws it at the next paint; the surface keeps it until the next
    // drawing, and draws it again whenever it is uncovered.
    void draw(std::vector<core::StripVertex> strip);

protected:
    void paintGL() override;

private:
    std::vector<core::StripVertex> strip_;
};

}  // namespace tornel::platform
