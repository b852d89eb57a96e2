// Window places as prog.ini holds them (top and left of the window frame) on Qt windows.
#pragma once

#include "settings/settings.h"

class QWidget;

namespace tornel::platform {

void moveWindow(QWidget& window, core::WindowPlace place);
core::WindowPlace windowPlace(const QWidget& window);

}  // namespace tornel::platform
