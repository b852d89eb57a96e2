// The Picture window (module Unit6, TForm6): holds the picture the bitmap window works on.
// It stays hidden until the bitmap window loads a picture; it keeps its place in prog.ini.
#pragma once

#include <QWidget>
#include <string>

namespace tornel::ui {

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(std::string progIniPath, QWidget* parent = nullptr);

    void ReadParam();

private:
    void FormCreate();

    std::string progIniPath_;
};

}  // namespace tornel::ui
