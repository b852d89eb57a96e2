#include "plot/hpgl_census.h"

#include <algorithm>
#include <cmath>

namespace tornel::core {
namespace {

// A plot may name any number of kinds; the warning names this many and counts the rest.
constexpr std::size_t kKindsNamed = 12;

// Mnemonics come from the file: only letters reach here, but keep them printable anyway.
std::string shownMnemonic(std::string_view mnemonic) {
    std::string shown(mnemonic);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return shown;
}

}  // namespace

void HpglCensus::selectPen(double pen) {
    const long long number = std::isfinite(pen) ? static_cast<long long>(std::trunc(pen)) : 0;
    if (number == 0) return;
    if (std::find(pens_.begin(), pens_.end(), number) == pens_.end()) pens_.push_back(number);
}

void HpglCensus::count(Counts& counts, std::string_view mnemonic) {
    for (auto& [name, n] : counts)
        if (name == mnemonic) {
            ++n;
            return;
        }
    counts.emplace_back(shownMnemonic(mnemonic), 1);
}

std::string HpglCensus::listed(const Counts& counts) {
    std::string text;
    std::size_t others = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i >= kKindsNamed) {
            others += counts[i].second;
            continue;
        }
        if (i > 0) text += ", ";
        text += std::to_string(counts[i].second) + " " + counts[i].first;
    }
    if (others > 0) text += " and " + std::to_string(others) + " of other kinds";
    return text;
}

std::vector<std::string> HpglCensus::warnings() const {
    std::vector<std::string> warnings;
    if (pens_.size() > 1) {
        std::string text = "Several pens, all milled with the one tool:";
        for (std::size_t i = 0; i < pens_.size(); ++i) text += (i == 0 ? " SP" : ", SP") + std::to_string(pens_[i]);
        warnings.push_back(text);
    }
    if (!labels_.empty()) warnings.push_back("Labels not milled: " + listed(labels_));
    if (!notFollowed_.empty()) warnings.push_back("Not followed: " + listed(notFollowed_));
    if (!tooFew_.empty()) warnings.push_back("Passed over for too few parameters: " + listed(tooFew_));
    if (strayBytes_ > 0)
        warnings.push_back("Passed over " + std::to_string(strayBytes_) +
                           (strayBytes_ == 1 ? " character" : " characters") + " outside any instruction");
    return warnings;
}

}  // namespace tornel::core
