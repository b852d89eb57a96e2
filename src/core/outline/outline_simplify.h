// An outline with the points left out that lie within a tolerance of the line through their
// neighbours: a plot of a curve in points a few thousandths apart offsets no differently, and the
// offsetting pays for every point of a concave stretch with the points of the offset it crosses.
#pragma once

#include "outline/outline_path.h"

namespace tornel::core {

// The closed outline (isClosedOutline) without the points that stray no more than tolerance from
// the outline kept (Douglas and Peucker's way); its first point stays first, and it stays closed.
OutlinePath simplifiedOutline(const OutlinePath& outline, double tolerance);

}  // namespace tornel::core
