// The viewer window (module Unit5, TForm5): draws the program text as a path seen from above.
// It stays hidden until the main window's Draw G-code item shows it; it keeps its place in prog.ini.
#pragma once

#include <QWidget>
#include <string>

namespace tornel::ui {

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(std::string progIniPath, QWidget* parent = nullptr);

    void ReadParam();

private:
    void FormCreate();

    std::string progIniPath_;
};

}  // namespace tornel::ui
