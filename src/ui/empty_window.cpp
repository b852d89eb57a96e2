/*
 * Builds the empty window with a fixed object name, title and starting size.
 */
#include "empty_window.h"

namespace tornel::ui {

// Qt::Window keeps it a separate top-level window even when a parent is given.
TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Form4"));
    resize(320, 240);
}

}  // namespace tornel::ui
