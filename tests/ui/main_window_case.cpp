/*
 * Builds the program's windows over the case's own test folder, scripted dialogs and pump, and
 * counts each end of the program; the helpers drive the main window's open item and program text
 * as a user would.
 */
#include "main_window_case.h"

#include <QAction>
#include <QtTest>

#include "program_editor.h"
#include "support/program_safety.h"

namespace tornel::test {

// Members start in declaration order, so folder, dialogs and pump exist before windows is made
// from them.
MainWindowCase::MainWindowCase(platform::MessagePump::Clock clock)
    : pump(std::move(clock)),
      windows(std::make_unique<ui::ProgramWindows>(folder.iniPath(), dialogs, pump)),
      window(&windows->form1) {
    window->endProgram = [this] { ++programEnds; };
}

void MainWindowCase::openDrillFile(const QString& path) {
    dialogs.openAnswers.push_back(path);
    window->Excellondrl1->trigger();
}

void MainWindowCase::typeIntoProgram(const QString& text) {
    window->mmo_gcode->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    QTest::keyClicks(window->mmo_gcode, text);
}

QByteArray MainWindowCase::program() const { return QByteArray::fromStdString(window->mmo_gcode->program()); }

std::string MainWindowCase::safetyFault() const { return testing::programSafetyFault(window->mmo_gcode->program()); }

}  // namespace tornel::test
