/*
 * Rounds the buffer's start up and its end down to 2 MB boundaries and advises only the whole
 * pages between through madvise with MADV_HUGEPAGE; buffers under 4 MB are left alone.
 */
#include "app/huge_pages.h"

#include <sys/mman.h>
#include <cstdint>

namespace tornel::core {

void adviseHugePages(const void* data, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (bytes < 2 * kHugePage) return;
    auto first = reinterpret_cast<std::uintptr_t>(data);
    std::uintptr_t begin = (first + kHugePage - 1) & ~(kHugePage - 1);
    std::uintptr_t end = (first + bytes) & ~(kHugePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace tornel::core
