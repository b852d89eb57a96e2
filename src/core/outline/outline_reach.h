// Which parts of an outline a tool following offset paths touches: a notch narrower than the
// tool is passed by, and the user should hear of it.
#pragma once

#include <cstddef>
#include <vector>

#include "outline/outline_path.h"

namespace tornel::core {

// The stretches of consecutive edges of the closed outline that lie farther than reach from
// every segment of the paths: each notch the tool is too wide for counts once.
std::size_t countUnreachedStretches(const OutlinePath& outline, const std::vector<OutlinePath>& paths, double reach);

}  // namespace tornel::core
