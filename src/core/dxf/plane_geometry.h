// Points, affine maps and the pieces of a cut path in the drawing's plane, in millimetres.
#pragma once

#include <cstddef>
#include <vector>

namespace tornel::core {

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

// x' = xx·x + xy·y + dx,  y' = yx·x + yy·y + dy: where a block's entities land in the drawing.
struct PlaneTransform {
    double xx = 1.0, xy = 0.0, dx = 0.0;
    double yx = 0.0, yy = 1.0, dy = 0.0;

    PlanePoint apply(PlanePoint p) const;
    PlanePoint applyToVector(PlanePoint v) const;  // without the translation
    // This map after first: (this · first)(p) = this(first(p)).
    PlaneTransform after(const PlaneTransform& first) const;
    double determinant() const { return xx * yy - xy * yx; }
    // Whether circles stay circles: the same scale in every direction, turned or mirrored.
    bool keepsCircles() const;
    // The factor circles are scaled by, when keepsCircles().
    double circleScale() const;
    bool isIdentity() const;

    static PlaneTransform translation(double x, double y);
    static PlaneTransform rotation(double degrees);
    static PlaneTransform scaling(double sx, double sy);
};

// One piece of a path that goes on from where the last piece ended: straight to `end`, or along
// the arc about `centre` that ends there, counter-clockwise or not.
struct PathPiece {
    PlanePoint end;
    bool arc = false;
    PlanePoint centre;
    bool counterClockwise = false;
};

// A smooth curve of the plane, followed from parameter start() to end().
class PlaneCurve {
public:
    virtual ~PlaneCurve() = default;
    virtual double start() const = 0;
    virtual double end() const = 0;
    virtual PlanePoint pointAt(double t) const = 0;
    // The derivative by t; it may vanish where a spline's control points coincide.
    virtual PlanePoint tangentAt(double t) const = 0;
    // Both at once, for curves that work the two out together.
    virtual void pointAndTangentAt(double t, PlanePoint& point, PlanePoint& tangent) const {
        point = pointAt(t);
        tangent = tangentAt(t);
    }
    // Parameters between start and end where the curve may turn a corner (a spline's knots of
    // full multiplicity), in increasing order; the fitting never lays one piece across them.
    virtual std::vector<double> corners() const { return {}; }
    // Parameters between start and end where the curve's formula changes (a spline's inner
    // knots, corners among them), in increasing order: the fitting looks at least this closely,
    // so a short span's wiggle does not hide between two samples.
    virtual std::vector<double> joins() const { return {}; }
};

// Arcs and lines that follow curve within tolerance (mm), fewest pieces first: biarcs where the
// curve allows, lines where it is straight. The first piece starts at curve.pointAt(start()).
// Never more than maxPieces pieces: a curve that would need more gets straight pieces of
// equal parameter steps instead.
std::vector<PathPiece> fitArcsAndLines(const PlaneCurve& curve, double tolerance, std::size_t maxPieces = 100000);

}  // namespace tornel::core
