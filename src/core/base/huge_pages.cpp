#include "base/huge_pages.h"

#include <sys/mman.h>
#include <cstdint>

namespace tornel::core {
namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

void adviseWholePages(std::uintptr_t first, std::uintptr_t last, std::uintptr_t pageSize, int advice) {
    std::uintptr_t begin = (first + pageSize - 1) & ~(pageSize - 1);
    std::uintptr_t end = last & ~(pageSize - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}

}  // namespace

void adviseHugePagesWhenTouched(const void* data, std::size_t bytes) {
    if (bytes < 2 * kHugePage) return;
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    adviseWholePages(first, first + bytes, kHugePage, MADV_HUGEPAGE);
}

void adviseHugePages(const void* data, std::size_t bytes) {
    constexpr std::size_t kSmallest = 256 * 1024;  // smaller buffers come from the heap's own pages
    if (bytes < kSmallest) return;
    auto first = reinterpret_cast<std::uintptr_t>(data);
    if (bytes >= 2 * kHugePage) adviseWholePages(first, first + bytes, kHugePage, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // One call maps every page; touching them one by one costs a trap each, dear in a virtual machine.
    adviseWholePages(first, first + bytes, kPage, MADV_POPULATE_WRITE);
#endif
}

}  // namespace tornel::core
