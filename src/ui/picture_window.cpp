#include "picture_window.h"

#include "settings/settings.h"
#include "settings/ini_file.h"
#include "platform/window_place.h"

namespace tornel::ui {

TForm6::TForm6(std::string progIniPath, QWidget* parent)
    : QWidget(parent, Qt::Tool), progIniPath_(std::move(progIniPath)) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Picture"));
    resize(414, 395);
    platform::moveWindow(*this, core::kPictureFormPlace);
    FormCreate();
}

void TForm6::FormCreate() { ReadParam(); }

void TForm6::ReadParam() {
    platform::IniFile ini(progIniPath_);
    platform::moveWindow(*this, core::readWindowPlace(ini, "PictureForm", platform::windowPlace(*this)));
}

}  // namespace tornel::ui
