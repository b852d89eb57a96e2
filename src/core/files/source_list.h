// The source list: the lines of the last opened source file, bytes unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tornel::core {

// Holds the file's bytes once, with the place of each line in them: a million short lines cost
// no allocation each.
class SourceList {
public:
    SourceList() = default;
    explicit SourceList(const std::vector<std::string>& lines);

    // Spans hold 32-bit places: a file of this many bytes or more is refused. No source file
    // comes near it.
    static constexpr std::size_t kTooLarge = 0xFFFFFFFFu;
    // Throws CommandError "The file is too large to be a source file (4 GB or more)".
    [[noreturn]] static void refuseTooLarge();

    // Splits at CR LF, a lone CR or a lone LF; a final line break adds no empty entry.
    // Throws CommandError for kTooLarge bytes or more.
    static SourceList fromBytes(std::string bytes);

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    // Reading past the last entry gives an empty text, never an error.
    std::string_view at(std::size_t index) const {
        if (index >= spans_.size()) return {};
        return std::string_view(bytes_).substr(spans_[index].start, spans_[index].length);
    }
    // Bytes of the file, line breaks included: what a generator sizes its program by.
    std::size_t byteCount() const { return bytes_.size(); }

private:
    struct Span {
        std::uint32_t start;
        std::uint32_t length;
    };
    std::string bytes_;
    std::vector<Span> spans_;
};

}  // namespace tornel::core
