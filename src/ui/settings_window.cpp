#include "settings_window.h"

#include "settings/settings.h"
#include "settings/ini_file.h"
#include "platform/window_font.h"

namespace tornel::ui {

TForm8::TForm8(std::string progIniPath, QWidget* parent)
    : QWidget(parent, Qt::Tool), progIniPath_(std::move(progIniPath)) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Настройки"));
    setFont(platform::designFont(QStringLiteral("Tahoma")));
    resize(316, 115);
    move(333, 274);
    FormCreate();
}

void TForm8::FormCreate() { ReadParam(); }

void TForm8::ReadParam() {
    platform::IniFile ini(progIniPath_);
    langFileName_ = core::readLangFileName(ini);
}

}  // namespace tornel::ui
