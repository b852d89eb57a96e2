#include "outline/outline_path.h"

namespace tornel::core {

bool isClosedOutline(const OutlinePath& outline) {
    // A closed outline needs at least three corners besides the point it returns to.
    return outline.size() >= 4 && outline.front() == outline.back();
}

}  // namespace tornel::core
