// The fonts the windows were designed with, or the nearest the desktop has.
#pragma once

#include <QFont>

namespace tornel::platform {

// family at 8 points on a 96 dpi screen (11 pixels), so the controls keep the sizes they were
// laid out for whatever the screen's resolution; metric-compatible fonts stand in when the
// family is missing.
QFont designFont(const QString& family);

}  // namespace tornel::platform
