#include "view_window.h"

#include "settings/settings.h"
#include "settings/ini_file.h"
#include "platform/window_font.h"
#include "platform/window_place.h"

namespace tornel::ui {

TForm5::TForm5(std::string progIniPath, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), progIniPath_(std::move(progIniPath)) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("G-code View"));
    setFont(platform::designFont(QStringLiteral("Tahoma")));
    setFixedSize(602, 627);
    platform::moveWindow(*this, core::kVisFormPlace);
    FormCreate();
}

void TForm5::FormCreate() { ReadParam(); }

void TForm5::ReadParam() {
    platform::IniFile ini(progIniPath_);
    platform::moveWindow(*this, core::readWindowPlace(ini, "VisForm", platform::windowPlace(*this)));
}

}  // namespace tornel::ui
