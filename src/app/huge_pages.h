// A hint for large buffers that are filled once: back them with huge pages, so that filling
// 20 MB costs a handful of page faults instead of five thousand.
#pragma once

#include <cstddef>

namespace tornel::core {

// Advises the whole 2 MB pages inside [data, data + bytes); smaller buffers are left alone.
// Only a hint: where the system has no huge pages the buffer works the same.
void adviseHugePages(const void* data, std::size_t bytes);

}  // namespace tornel::core
