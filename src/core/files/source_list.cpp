#include "files/source_list.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/command_error.h"
#include "base/huge_pages.h"
#include "files/line_breaks.h"

namespace tornel::core {

namespace {

// The number of LF in data: the lines to make room for. Sixteen bytes at a time, each byte's
// count kept in its own lane for up to 255 blocks and then summed, with no bit count per block.
std::size_t lineFeedCount(const char* data, std::uint32_t n) {
    std::size_t count = 0;
    std::uint32_t from = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (n - from >= 16) {
        __m128i lanes = zero;
        for (int block = 0; block < 255 && n - from >= 16; ++block, from += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lf));
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
#endif
    return count + static_cast<std::size_t>(std::count(data + from, data + n, '\n'));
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
    list.spans_.reserve(lineFeedCount(data, n) + 1);
    adviseHugePages(list.spans_.data(), list.spans_.capacity() * sizeof(Span));
    std::uint32_t start = 0;
    forEachLineBreak(data, n, [&](std::uint32_t i) {
        // The LF of a CR LF, whose CR has ended the line already.
        if (i < start) return;
        list.spans_.push_back({start, i - start});
        start = data[i] == '\r' && i + 1 < n && data[i + 1] == '\n' ? i + 2 : i + 1;
    });
    if (start < n) list.spans_.push_back({start, n - start});
    return list;
}

}  // namespace tornel::core
