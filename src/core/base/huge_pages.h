// Hints for large buffers that are filled once: back them with huge pages and map them in one
// call, so that filling 20 MB costs a handful of page faults instead of five thousand.
#pragma once

#include <cstddef>

namespace tornel::core {

// Advises huge pages for the whole 2 MB pages inside [data, data + bytes) and maps the buffer's
// pages at once. Only hints: where the system has neither, the buffer works the same.
void adviseHugePages(const void* data, std::size_t bytes);

// Advises huge pages only, mapping nothing: for room reserved beyond what will likely be filled,
// where mapping it all would cost more than the faults it saves.
void adviseHugePagesWhenTouched(const void* data, std::size_t bytes);

}  // namespace tornel::core
