// An ellipse or elliptical arc: centre + u·cos t + v·sin t for t from start to end (radians,
// end > start). A DXF ELLIPSE has u its major axis and v the minor axis a quarter turn
// counter-clockwise from it; a circle or arc under a map that does not keep circles becomes one.
#pragma once

#include "dxf/plane_geometry.h"

namespace tornel::core {

class EllipseCurve : public PlaneCurve {
public:
    EllipseCurve(PlanePoint centre, PlanePoint u, PlanePoint v, double startParameter, double endParameter);

    // The ELLIPSE entity: centre, the major axis's end relative to the centre, the ratio of the
    // minor axis to the major one, and its start and end parameters as the drawing gives them
    // (an end at or below the start runs on past a whole turn).
    static EllipseCurve ofDxfEllipse(PlanePoint centre, PlanePoint majorAxis, double ratio, double startParameter,
                                     double endParameter);
    // The image of the arc about centre of radius r from startDegrees counter-clockwise to
    // endDegrees under map.
    static EllipseCurve ofMappedArc(const PlaneTransform& map, PlanePoint centre, double r, double startDegrees,
                                    double endDegrees);

    EllipseCurve mapped(const PlaneTransform& map) const;

    double start() const override { return start_; }
    double end() const override { return end_; }
    PlanePoint pointAt(double t) const override;
    PlanePoint tangentAt(double t) const override;
    void pointAndTangentAt(double t, PlanePoint& point, PlanePoint& tangent) const override;

private:
    PlanePoint centre_, u_, v_;
    double start_, end_;
};

}  // namespace tornel::core
