#include "app/source_list.h"

#include <algorithm>

namespace tornel::core {

SourceList::SourceList(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        spans_.push_back({bytes_.size(), line.size()});
        bytes_ += line;
    }
}

SourceList SourceList::fromBytes(std::string bytes) {
    SourceList list;
    list.bytes_ = std::move(bytes);
    const char* data = list.bytes_.data();
    const std::size_t n = list.bytes_.size();
    list.spans_.reserve(static_cast<std::size_t>(std::count(data, data + n, '\n')) + 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char c = data[i];
        if (c != '\r' && c != '\n') continue;
        list.spans_.push_back({start, i - start});
        if (c == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) list.spans_.push_back({start, n - start});
    return list;
}

}  // namespace tornel::core
