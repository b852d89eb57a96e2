#include "files/source_list.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/command_error.h"
#include "base/huge_pages.h"

namespace tornel::core {

namespace {

// The place of the next CR or LF at or after from, or n. Sixteen bytes are looked at in one step:
// splitting is the first thing every command does with a file of millions of lines.
std::uint32_t nextLineBreak(const char* data, std::uint32_t from, std::uint32_t n) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; n - from >= 16; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        const int breaks = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (breaks != 0) return from + static_cast<std::uint32_t>(__builtin_ctz(static_cast<unsigned>(breaks)));
    }
#endif
    for (; from < n; ++from)
        if (data[from] == '\r' || data[from] == '\n') return from;
    return n;
}

}  // namespace

void SourceList::refuseTooLarge() { throw CommandError("The file is too large to be a source file (4 GB or more)"); }

SourceList::SourceList(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (bytes_.size() + line.size() >= kTooLarge) refuseTooLarge();
        spans_.push_back({static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(line.size())});
        bytes_ += line;
    }
}

SourceList SourceList::fromBytes(std::string bytes) {
    if (bytes.size() >= kTooLarge) refuseTooLarge();
    SourceList list;
    list.bytes_ = std::move(bytes);
    const char* data = list.bytes_.data();
    const auto n = static_cast<std::uint32_t>(list.bytes_.size());
    list.spans_.reserve(static_cast<std::size_t>(std::count(data, data + n, '\n')) + 1);
    adviseHugePages(list.spans_.data(), list.spans_.capacity() * sizeof(Span));
    std::uint32_t start = 0;
    for (std::uint32_t i = nextLineBreak(data, 0, n); i < n; i = nextLineBreak(data, start, n)) {
        list.spans_.push_back({start, i - start});
        if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) list.spans_.push_back({start, n - start});
    return list;
}

}  // namespace tornel::core
