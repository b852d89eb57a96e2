// A fixed sequence of numbers for generated benchmark inputs: the same on every run.
#pragma once

#include <cstdint>

namespace tornel::bench {

// Numbers in [0, 1) from a linear congruential sequence.
class Scatter {
public:
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t state_ = 17;
};

}  // namespace tornel::bench
