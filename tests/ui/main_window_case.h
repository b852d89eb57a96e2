// The program's windows with scripted dialogs, in a folder of its own, built as the program builds
// them: what a window test of the main window's commands starts from, made afresh for every test
// function.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>

#include "main_window.h"
#include "platform/message_pump.h"
#include "program_windows.h"
#include "scripted_dialogs.h"
#include "window_fixture.h"

namespace tornel::test {

class MainWindowCase {
public:
    // clock: the message pump's (see MessagePump); none is the steady clock.
    explicit MainWindowCase(platform::MessagePump::Clock clock = {});

    TestFolder folder;
    ScriptedDialogs dialogs;
    platform::MessagePump pump;
    std::unique_ptr<ui::ProgramWindows> windows;
    ui::TForm1* window;  // the main window of windows
    int programEnds = 0;

    // Opens a file through the Excellon item, the dialog answered with path.
    void openDrillFile(const QString& path);
    // Types into the program text at its end, as the user does: the text then holds edits.
    void typeIntoProgram(const QString& text);
    // The program text in the program's code page.
    QByteArray program() const;
    // What the machine-safety rule finds wrong with the program text; empty when nothing.
    std::string safetyFault() const;
};

}  // namespace tornel::test
