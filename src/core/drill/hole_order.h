// A short order for one tool's holes: the machine moves all axes at once, so a rapid move takes
// as long as its longest axis (the Chebyshev distance), and the order that drills every hole
// with the least of that travel is what the drilling program wants.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tornel::core {

// A hole's place in millimetres.
struct HolePoint {
    double x = 0;
    double y = 0;
};

// The time a rapid move takes, in millimetres of its longest axis.
double rapidDistance(HolePoint a, HolePoint b);

// The rapid travel from start through the holes in the given order (indices into holes).
double rapidTravel(HolePoint start, std::span<const HolePoint> holes, std::span<const std::size_t> order);

// Every index of holes once, in an order whose rapid travel from start is short: nearest
// neighbour, then 2-opt and Or-opt moves among each hole's nearest neighbours until none
// shortens it. The path ends wherever its last hole is: the next tool starts from there.
// Grows about as n log n: a spatial grid finds the neighbours.
std::vector<std::size_t> shortHoleOrder(HolePoint start, std::span<const HolePoint> holes);

// The same path improved by every 2-opt and Or-opt move between any two holes, not only
// neighbours, until none shortens it: quadratic in the holes per pass, the yardstick the short
// order is measured against.
std::vector<std::size_t> exhaustiveHoleOrder(HolePoint start, std::span<const HolePoint> holes);

}  // namespace tornel::core
