#include "platform/window_place.h"

#include <QWidget>

namespace tornel::platform {

void moveWindow(QWidget& window, core::WindowPlace place) { window.move(place.left, place.top); }

core::WindowPlace windowPlace(const QWidget& window) {
    // pos() of a top-level window is the place of its frame, as the settings store it.
    return core::WindowPlace{window.pos().y(), window.pos().x()};
}

}  // namespace tornel::platform
