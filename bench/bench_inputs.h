// Large inputs for the benchmarks, generated rather than stored.
#pragma once

#include <string>

namespace tornel::bench {

// An Excellon drill file as SprintLayout writes it: ten tools, holes spread over a board.
std::string drillFileWithHoles(int holes);

}  // namespace tornel::bench
