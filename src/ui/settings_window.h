// The settings window (module Unit8, TForm8): chooses the language file, stored in prog.ini for
// the next start. It stays hidden until the main window's Language item shows it.
#pragma once

#include <QWidget>
#include <string>

namespace tornel::ui {

class TForm8 : public QWidget {
    Q_OBJECT
public:
    explicit TForm8(std::string progIniPath, QWidget* parent = nullptr);

    void ReadParam();
    // The language file path as prog.ini held it when the window was created.
    const std::string& langFileName() const { return langFileName_; }

private:
    void FormCreate();

    std::string progIniPath_;
    std::string langFileName_;
};

}  // namespace tornel::ui
