// The main window (module etg): the parameter boxes, the program text, the menus with the open
// commands, Make G-code, the save command, the tray icon and the settings it keeps in prog.ini.
#pragma once

#include <QMainWindow>
#include <QTranslator>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drill/drill_texts.h"
#include "dxf/dxf_milling_program.h"
#include "files/source_list.h"
#include "lang/language_texts.h"
#include "platform/dialogs.h"
#include "program_text_owner.h"
#include "settings/main_form_fields.h"
#include "settings/settings_store.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QSystemTrayIcon;

namespace tornel::core {
class Job;
class ProgramText;
struct ToolProgram;
}  // namespace tornel::core

namespace tornel::platform {
class MessagePump;
}

namespace tornel::ui {

class ProgramEditor;

// Which kind of source the source list holds: at most one flag is 1. Each open command and
// conversion selects its own flag before its file dialog opens.
struct SourceKindFlags {
    std::uint8_t flag_drl = 0;
    std::uint8_t flag_plt = 0;
    std::uint8_t flag_corel = 0;
    std::uint8_t flag_dxf = 0;
    std::uint8_t flag_rou = 0;
    std::uint8_t flag_corel_dxf = 0;
    std::uint8_t flag_hpgl = 0;  // an HPGL plot of any program

    // Sets the given flag to 1 and the others to 0.
    void select(std::uint8_t SourceKindFlags::*flag);
};

// The generator Make G-code runs for the current flags.
enum class SourceKind { None, ExcellonDrill, Taberu, SprintLayoutPlot, CorelDrawPlot, AutoCadDrawing, HpglPlot };
SourceKind generatorKind(const SourceKindFlags& flags);

// The windows the main window shows and whose places it stores; any of them may be missing.
struct CompanionWindows {
    QWidget* aboutWindow = nullptr;      // TForm2
    QWidget* bmpWindow = nullptr;        // TForm3
    QWidget* viewWindow = nullptr;       // TForm5
    QWidget* pictureWindow = nullptr;    // TForm6
    QWidget* milling2dWindow = nullptr;  // TForm7
    QWidget* settingsWindow = nullptr;   // TForm8
};

class TForm1 : public QMainWindow, public ProgramTextOwner {
    Q_OBJECT
public:
    // Reads its settings from prog.ini as the store holds it as it is created, then its texts from
    // the language file, by default "Lang/English.lng" in programFolder (when empty, the
    // executable's folder).
    TForm1(core::SettingsStore& settings, platform::Dialogs& dialogs, platform::MessagePump& pump,
           std::string programFolder = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    void setCompanionWindows(const CompanionWindows& windows) { companions_ = windows; }
    // Puts the tray icon into the notification area when the desktop has one.
    void showTrayIcon();
    // The program text, mmo_gcode: the window's own commands and the bitmap window's ask before
    // they replace it, and the viewer draws it.
    std::string programText() const override;
    bool mayReplaceProgram() override;
    void replaceProgram(std::string_view text) override;
    // How the program ends after Exit or closing the window; tests put a recorder here.
    std::function<void()> endProgram;
    // Opens a local file with the desktop's default program; false when none took it. Tests
    // put a recorder here.
    std::function<bool(const QString& path)> openDocument;
    // Loads a picture file into the bitmap window, as its open button does after its dialog.
    std::function<void(const QString& path)> openPicture;

    // Opens each file as the open command of its kind would after its dialog, the kind told by
    // its name or its first bytes; a file of no kind gets an error box naming it. A file given
    // on the command line, dropped on the window, or chosen from Open recent comes in here.
    void openFiles(const QStringList& paths);
    // The files opened last, newest first, as File > Open recent lists them.
    const std::vector<std::string>& recentFiles() const { return recentFiles_; }

    // Shared state of the program's commands.
    SourceKindFlags flags;
    std::uint8_t flag_g42 = 0;
    core::SourceList mmo1;  // the source list
    core::SourceList mmo2;  // the drill file of the plot and drill conversion
    platform::FileDialog dlgOpen;
    platform::FileDialog dlgSave;
    core::LanguageTexts langTexts;
    std::string LangFileName;

    // Controls.
    QLabel* img1;
    QLabel* lbl1;
    QLineEdit* edt_feed;
    QLabel* lbl2;
    QLineEdit* edt_Zup;
    QLabel* lbl3;
    QLineEdit* edt_Zdown;
    QLabel* lbl6;
    QLineEdit* edt_Zzero;
    QCheckBox* chk_g42;
    // Beside the board contour box: a tool diameter offsets the outline in the program itself.
    QLabel* lbl_toolDiameter;
    QLineEdit* edt_toolDiameter;
    QLabel* lbl4;
    QCheckBox* chk_m;
    QLineEdit* edt_ztc;
    QCheckBox* chk_spind;
    QLabel* lbl7;
    QLabel* lbl8;
    QLineEdit* edt_dzup;
    QLineEdit* edt_m5zup;
    QPushButton* btn_convert;
    QPushButton* btn_save;
    // The drill file choices: how coordinates are read (the units, zeros and digits boxes count
    // only for a custom reading), slots, hole order, one file per tool.
    QLabel* lbl_drillFormat;
    QComboBox* cmb_drillFormat;
    QComboBox* cmb_drillUnits;
    QComboBox* cmb_drillZeros;
    QLineEdit* edt_drillDigits;
    QCheckBox* chk_slots;
    QCheckBox* chk_holeOrder;
    QCheckBox* chk_toolFiles;
    // The drawing choices: the unit of a DXF drawing whose header names none, and its layers to
    // mill when it has more than one (all checked: every layer).
    QLabel* lbl_dxfUnit;
    QComboBox* cmb_dxfUnit;
    QListWidget* lst_dxfLayers;
    ProgramEditor* mmo_gcode;
    QProgressBar* pb;
    QStatusBar* sb1;
    std::array<QLabel*, 2> sb1Panels;
    QLabel* lbl_machine;  // at the status bar's right end: the machine the programs are for
    QSystemTrayIcon* trycn1 = nullptr;

    // Menus and their items.
    QMenu* N1;  // File
    QAction* aberurou1;
    QAction* OpenFile1;   // Open any file: its kind is told by its content
    QMenu* RecentFiles1;  // Open recent
    QAction* OpenGcode1;  // Open G-code program
    QAction* Excellondrl1;
    QAction* HPGL1;
    QAction* Openpltconverttodxf1;
    QAction* OpenHPGLOpendrlconverttodxf1;
    QAction* CorelDrawHPGLplt1;
    QAction* CorelDxf;
    QAction* HpglPlot1;
    QAction* HpglPlotDxf1;
    QAction* AutoCad20001;
    QAction* BMP1;
    QAction* N21;
    QAction* GCode1;
    QAction* N2;
    QMenu* N3;  // Action
    QAction* N4;
    QAction* Gcode2;
    QAction* N8;
    QMenu* N9;  // Setup
    QAction* Language1;
    QMenu* N5;  // Help
    QAction* N6;
    QAction* N7;
    QAction* Donate1;

    // Handlers.
    void btn_convertClick();
    void btn_saveClick();
    void OpenFile1Click();
    void OpenGcode1Click();
    void Excellondrl1Click();
    void HPGL1Click();
    void CorelDrawHPGLplt1Click();
    void AutoCad20001Click();
    void aberurou1Click();
    void Openpltconverttodxf1Click();
    void OpenHPGLOpendrlconverttodxf1Click();
    void CorelDxfClick();
    void HpglPlot1Click();
    void HpglPlotDxf1Click();
    void BMP1Click();
    void N21Click();
    void GCode1Click();
    void Gcode2Click();
    void N2Click();
    void N4Click();
    void N6Click();
    void N7Click();
    void N8Click();
    void Language1Click();
    void Donate1Click();
    void trycn1Click();

    // Every text and check box of the parameter boxes, as typed.
    core::MainFormFields mainFormFields() const;
    void showMainFormFields(const core::MainFormFields& fields);
    // The machine every program is written for from now on, shown in the status bar.
    void setMachine(core::MachineKind machine);
    core::MachineKind machine() const { return machine_; }

    void ReadParam();
    void ReadLangFile();
    // Writes the settings; a refused write shows the error box and the program goes on.
    void WriteParams();
    // A logout or a kill (SIGTERM, SIGHUP): the program ends as when the window is closed, its
    // settings saved, but nobody is asked: no one is there to answer a question or read a box,
    // so a refused save is told on standard error.
    void endOnSignal();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Drops on the controls, which would take a file's name as text, and the client area's
    // resizing, which the program text and the bars below it follow.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::MachineKind machine_ = core::MachineKind::Mach3;
    // Qt's translation of its own texts the language file names; kept while the program runs.
    QTranslator qtTranslation_;
    // The captions and enabled states an open command sets for its kind of source.
    struct OpenCommand {
        std::uint8_t SourceKindFlags::*flag;
        QString feedCaption;   // lbl1
        QString depthCaption;  // lbl3
        bool toolChangeControls;
        const char* filter;
        QString fileLabel;  // what stands before the path in the status bar
    };

    void buildControls();
    void buildMenus();
    void FormCreate();
    void FormClose();
    // The window places and fields into the store, and the store into prog.ini at once.
    void saveParams();
    // A source file read after the open dialog, not yet the window's source.
    struct OpenedSource {
        core::SourceList lines;
        QString path;
    };
    // A command that writes the program text, and whether it asks the user questions while it
    // runs: then it is rehearsed first, so that its warnings come before its questions.
    struct ProgramCommand {
        std::function<void(core::ProgramText&, core::Job&)> run;
        bool asksQuestions = false;
        // Filled by a run that makes one program per tool, which are saved as files of their own.
        std::shared_ptr<std::vector<core::ToolProgram>> toolPrograms;
    };

    // With givenPath the file is taken as if chosen in the open dialog, which is not shown.
    void runOpenCommand(const OpenCommand& command, const QString* givenPath = nullptr);
    OpenCommand drillLook() const;
    OpenCommand dxfLook() const;
    void openFile(const QString& path);
    // Open G-code program: the file's bytes become the program text, for the viewer and saving.
    void openProgramFile(const QString* givenPath);
    void rememberRecentFile(const QString& path);
    void showRecentFiles();
    void giveShortcutKeys();
    void acceptDropsOnControls();
    // The program text, the progress bar and the status bar take the room the window grows by;
    // the parameter boxes keep their places.
    void layOutGrowingControls();
    OpenCommand pathOpenCommand(std::uint8_t SourceKindFlags::*flag, const char* filter) const;
    OpenCommand sprintPlotLook() const;
    OpenCommand hpglPlotLook() const;
    // The flag, captions and enabled controls of a kind of source, as its open command sets them.
    void takeSourceLook(const OpenCommand& command);
    void enableToolChangeControls(bool enabled);
    void buildToolDiameterControls(QWidget* client);
    void buildDrillControls(QWidget* client);
    void enableCustomDrillFormat();
    void buildDrawingControls(QWidget* client);
    // Fills the drawing choices from the source just opened: for a DXF drawing its layers and
    // whether its header leaves the unit open, for any other source nothing to choose.
    void offerDrawingChoices();
    core::DxfMillingOptions dxfMillingOptions() const;
    // The drill file choices as the boxes hold them; digits that are no I:D keep the default.
    core::DrillFormat drillFormatShown() const;
    void showDrillFormat(const core::DrillFormat& format);
    // Shows the open dialog with filter (and "All Files") and reads the chosen file. Nothing on
    // Cancel, nor for a file that cannot be read or is refused, after its error box.
    std::optional<OpenedSource> chooseSource(const char* filter, const QString* givenPath = nullptr);
    // The file just read becomes the source; the drawing choices follow it.
    void takeSource(core::SourceList lines);
    void showSourceFile(const QString& fileLabel, const QString& path);
    // The asking before edits that were not saved could be lost: true when there are none or
    // the user agrees.
    bool mayOpenAnotherFile();
    bool askBeforeLosingEdits(const char* questionKey);
    // Opens a plot as look's open command does, then converts it as drawAndOffer does.
    using PlotConversion = std::function<void(const core::SourceList&, core::ProgramText&, core::Job&)>;
    void convertPlot(const OpenCommand& look, const PlotConversion& convert);
    // The drawing into the program text, then the save dialog unless the conversion failed.
    void drawAndOffer(const std::function<void(core::ProgramText&, core::Job&)>& convert);
    void saveDrawing();
    // Make G-code's command for the current kind of source, its fields checked (CommandError
    // names a field that is no number); nothing when no kind has a generator.
    std::optional<ProgramCommand> commandOfSource(const core::MainFormFields& fields) const;
    ProgramCommand drillingCommand(const core::MainFormFields& fields) const;
    ProgramCommand sprintPlotCommand(const core::MainFormFields& fields) const;
    ProgramCommand corelPlotCommand(const core::MainFormFields& fields) const;
    ProgramCommand dxfCommand(const core::MainFormFields& fields) const;
    ProgramCommand hpglCommand(const core::MainFormFields& fields) const;
    ProgramCommand taberuCommand(const core::MainFormFields& fields) const;
    // Runs a command into a fresh program text and hands it to mmo_gcode in one piece. A command
    // that fails leaves the program text as it was and the bar at 0: false, after the error box.
    bool runProgramCommand(const ProgramCommand& command);
    // The warnings of a run whose prompts all take their defaults and whose program goes
    // nowhere; nothing when that run failed (the error box has been shown).
    struct Rehearsal {
        std::vector<std::string> warnings;
        std::vector<std::string> informs;
    };
    std::optional<Rehearsal> rehearse(const ProgramCommand& command);
    // How the command read its source and what its choices made of it: in the status bar, and
    // in a box that does not wait.
    void showInforms(const std::vector<std::string>& informs);
    QString warningText(const std::vector<std::string>& warnings) const;
    QString sourceLines(const std::vector<std::string>& messages) const;
    void showWarnings(const std::vector<std::string>& warnings);
    // Shows the save dialog until it gives a name that is free or that the user agrees to
    // replace; the name has the extension of the file type chosen. Nothing on Cancel.
    // With filesOf, the files a chosen name stands for are the ones asked about.
    std::optional<std::string> chooseSaveName(
        const std::function<std::vector<std::string>(const std::string&)>& filesOf = {});
    // The save dialog once for the name the tools' files are named after, then each file.
    void saveToolPrograms(const std::vector<core::ToolProgram>& programs);
    // The programs of the last "one file per tool" run while the program text still shows them
    // unchanged: Save G-code saves them as their own files again, not as one file holding every
    // tool's program, of which a controller would run only the first.
    bool showsToolPrograms() const;
    std::shared_ptr<std::vector<core::ToolProgram>> shownToolPrograms_;
    std::string shownToolProgramsText_;
    // Writes a saved file; the program text then counts as saved. A failure shows the error box.
    void writeSavedFile(const std::string& path, const std::string& bytes);
    void showWindow(QWidget* window);
    QString languageText(const char* key) const;
    void showChoiceItems();
    void loadQtTranslation();
    core::DrillPromptTexts drillPromptTexts() const;

    core::SettingsStore& settings_;  // prog.ini, one store for every window
    std::string programFolder_;
    platform::Dialogs& dialogs_;
    platform::MessagePump& pump_;
    CompanionWindows companions_;
    bool paramsWrittenForExit_ = false;
    std::vector<std::string> recentFiles_;
    // The program file the program text was opened from, which the save dialog then proposes;
    // empty once a command or the bitmap window replaced it.
    QString programFileName_;
};

}  // namespace tornel::ui
