// The source list: the lines of the last opened source file, bytes unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tornel::core {

class SourceList {
public:
    SourceList() = default;
    explicit SourceList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // Splits at CR LF, a lone CR or a lone LF; a final line break adds no empty entry.
    static SourceList fromBytes(std::string_view bytes);

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    // Reading past the last entry gives an empty text, never an error.
    const std::string& at(std::size_t index) const;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace tornel::core
