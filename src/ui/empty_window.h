// The empty window (TForm4): created at start-up with the others, never shown by any command.
#pragma once

#include <QWidget>

namespace tornel::ui {

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
};

}  // namespace tornel::ui
