// Where the lines of a text end: at CR LF, a lone CR or a lone LF, as every reader of a source
// file or a program splits them.
#pragma once

#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tornel::core {

// Calls lineBreak(i) for the place i of each CR and LF in data, in order. Sixteen bytes are looked
// at in one step, and every break they hold is taken from the one mask: splitting is the first
// thing every command does with a file of millions of lines, a drawing's lines are a few bytes
// long, and a search started again after each break would look at most bytes twice.
template <typename LineBreak>
void forEachLineBreak(const char* data, std::size_t n, LineBreak&& lineBreak) {
    std::size_t from = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; n - from >= 16; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        auto breaks = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf))));
        for (; breaks != 0; breaks &= breaks - 1) lineBreak(from + static_cast<std::size_t>(__builtin_ctz(breaks)));
    }
#endif
    for (; from < n; ++from)
        if (data[from] == '\r' || data[from] == '\n') lineBreak(from);
}

// Calls line(bytes) for each line of text without its break; a final break adds no empty line.
template <typename Line>
void forEachLine(std::string_view text, Line&& line) {
    const char* data = text.data();
    const std::size_t n = text.size();
    std::size_t start = 0;
    forEachLineBreak(data, n, [&](std::size_t i) {
        // The LF of a CR LF, whose CR has ended the line already.
        if (i < start) return;
        line(std::string_view(data + start, i - start));
        start = data[i] == '\r' && i + 1 < n && data[i + 1] == '\n' ? i + 2 : i + 1;
    });
    if (start < n) line(std::string_view(data + start, n - start));
}

}  // namespace tornel::core
