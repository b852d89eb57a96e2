#include "bmp_window.h"

#include "settings/settings.h"
#include "settings/ini_file.h"
#include "platform/window_font.h"
#include "platform/window_place.h"

namespace tornel::ui {

TForm3::TForm3(std::string progIniPath, QWidget* parent)
    : QWidget(parent, Qt::Tool), progIniPath_(std::move(progIniPath)) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Make g-code from bmp picture"));
    setFont(platform::designFont(QStringLiteral("Tahoma")));
    resize(448, 360);
    platform::moveWindow(*this, core::kBmpFormPlace);
    FormCreate();
}

void TForm3::FormCreate() { ReadParam(); }

void TForm3::ReadParam() {
    platform::IniFile ini(progIniPath_);
    platform::moveWindow(*this, core::readWindowPlace(ini, "BMPForm", platform::windowPlace(*this)));
}

}  // namespace tornel::ui
