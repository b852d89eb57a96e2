// How the Draw view places the path on the screen: a scale and the program point at the
// view's centre. Zooming keeps the point under the cursor where it is; fitting shows the whole
// path with a margin. Pixels count from the view's top-left corner, y downward; the program's
// Y grows upward.
#pragma once

#include "viewer/arc_points.h"
#include "viewer/draw_path.h"

namespace tornel::core {

class ViewTransform {
public:
    // Room left between the path and each edge of the view, in pixels.
    static constexpr double kMargin = 12.0;
    // How far the view zooms beyond the fitted scale, either way.
    static constexpr double kZoomRange = 1e5;

    void setViewSize(double width, double height);
    // The whole of bounds in the view with the margin, centred.
    void fit(const PathBounds& bounds);
    // The scale times factor (within the zoom range), the program point at pixel staying there.
    void zoomAt(PlanePoint pixel, double factor);
    // The path follows the mouse by that many pixels.
    void panBy(double dx, double dy);

    PlanePoint toPixel(PlanePoint program) const;
    PlanePoint toProgram(PlanePoint pixel) const;

    double scale() const { return scale_; }  // pixels per millimetre
    PlanePoint centre() const { return centre_; }
    double width() const { return width_; }
    double height() const { return height_; }

private:
    double width_ = 1.0;
    double height_ = 1.0;
    double scale_ = 1.0;
    double fittedScale_ = 1.0;
    PlanePoint centre_{0.0, 0.0};
};

}  // namespace tornel::core
