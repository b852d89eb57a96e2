// A board outline as the programs cut it: points in millimetres, one after another.
#pragma once

#include <vector>

namespace tornel::core {

struct OutlinePoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

using OutlinePath = std::vector<OutlinePoint>;

// An outline that ends where it starts, around something: only such an outline has an inside
// and an outside, and so a side for the tool.
bool isClosedOutline(const OutlinePath& outline);

}  // namespace tornel::core
