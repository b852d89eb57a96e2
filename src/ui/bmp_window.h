// The bitmap window (module bmp, TForm3): makes G-code, STL or a point list from a BMP picture.
// It stays hidden until the main window's BMP menu item shows it; it keeps its place in prog.ini.
#pragma once

#include <QWidget>
#include <string>

namespace tornel::ui {

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(std::string progIniPath, QWidget* parent = nullptr);

    void ReadParam();

private:
    void FormCreate();

    std::string progIniPath_;
};

}  // namespace tornel::ui
