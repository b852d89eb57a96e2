// Arcs of a program (G2/G3) as the points of a polyline close enough to the arc that the
// drawing looks round at the pixel, from either form a program gives them in: the centre's
// offset (I, J) or the radius (R).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace tornel::core {

struct PlanePoint {
    double x;
    double y;
};

struct ArcGeometry {
    PlanePoint start;
    PlanePoint end;
    PlanePoint centre;
    bool clockwise;
};

// The arc from start to end around start + (i, j). An end on the start makes a full circle.
ArcGeometry arcFromCentreOffset(PlanePoint start, PlanePoint end, double i, double j, bool clockwise);

// The arc from start to end of that radius: a positive radius takes the arc of at most half a
// turn, a negative one the longer arc. Where the radius is too short to reach the end, the
// centre is put midway (half a circle), as controllers do for a radius that is rounded. Nothing
// where the ends are the same point or the radius is 0: that arc is no arc.
std::optional<ArcGeometry> arcFromRadius(PlanePoint start, PlanePoint end, double radius, bool clockwise);

// The signed angle swept from start to end, in radians: negative clockwise, a full turn where
// the ends meet.
double arcSweep(const ArcGeometry& arc);

// The arc's length in the plane; the radius runs from the start's to the end's, as it does
// when a program's numbers leave them a little apart.
double arcLength(const ArcGeometry& arc);

// How far a chord may stray from the arc: a small part of the radius, so a circle stays round
// however far the view zooms into it, yet never finer than 10 micrometres on a small arc.
double arcTolerance(double radius);

// Appends the points of the polyline after the start, the last one exactly the end, and returns
// the arc's length (arcLength, found on the way). Each chord strays at most
// arcTolerance(radius) from the arc, and a circle has at least 8 chords.
double appendArcPoints(const ArcGeometry& arc, std::vector<PlanePoint>& points);

}  // namespace tornel::core
