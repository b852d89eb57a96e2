// The path of a tool that cuts a closed board outline with its edge, offset by its radius to the
// side cutter radius compensation with G42 would take it: to the right of the outline in its
// direction of travel, the outside of a counter-clockwise outline, the inside of a clockwise one.
#pragma once

#include <cstddef>
#include <vector>

#include "outline/outline_path.h"

namespace tornel::core {

struct OutlineOffset {
    // Each path ends where it starts and runs the way the outline does; the first starts at its
    // point nearest to the outline's start. Round corners are chords at most kChordDeviation
    // inside the arc. A tool that fits the outline everywhere gives one path; a narrow waist
    // inside the outline parts it into more; an outline too small for the tool gives none.
    std::vector<OutlinePath> paths;
    // Stretches of the outline the tool never touches: notches narrower than the tool, which
    // the paths pass by.
    std::size_t unreachedStretches = 0;
};

// How far the chords of a round corner stay inside the arc, in millimetres.
inline constexpr double kChordDeviation = 0.004;

// The outline must be closed (isClosedOutline) and the diameter positive.
OutlineOffset offsetOutlineToTheRight(const OutlinePath& outline, double toolDiameter);

}  // namespace tornel::core
