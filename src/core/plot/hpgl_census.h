// What the general HPGL reader met in a plot and did not mill as drawn: pens, labels, instructions
// it does not follow or that lack parameters, stray bytes. Told once, in a few warnings, when the
// output is complete.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/job.h"

namespace tornel::core {

class HpglCensus {
public:
    // SP n: pen 0 puts the pen away and selects none.
    void selectPen(double pen);
    // LB and the instructions that size, turn and place labels.
    void label(std::string_view mnemonic) { count(labels_, mnemonic); }
    // An instruction the reader does not follow (unknown, or known and not followed, as IW).
    void notFollowed(std::string_view mnemonic) { count(notFollowed_, mnemonic); }
    // An instruction whose parameters were too few (or did not make sense) for what it does:
    // passed over, or its last odd coordinate dropped.
    void tooFewParameters(std::string_view mnemonic) { count(tooFew_, mnemonic); }
    void strayBytes(std::size_t count) { strayBytes_ += count; }

    // The warnings, each kind of thing once with its counts, in a fixed order.
    std::vector<std::string> warnings() const;
    void warn(Job& job) const {
        for (const std::string& warning : warnings()) job.warn(warning);
    }

private:
    using Counts = std::vector<std::pair<std::string, std::size_t>>;  // in order of first sight
    static void count(Counts& counts, std::string_view mnemonic);
    static std::string listed(const Counts& counts);

    std::vector<long long> pens_;  // in order of first selection
    Counts labels_, notFollowed_, tooFew_;
    std::size_t strayBytes_ = 0;
};

}  // namespace tornel::core
