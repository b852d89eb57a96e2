// The main window's doors for files that come without a chosen open command: Open... and its
// Ctrl+O, files given on the command line or dropped on the window, File > Open recent, and
// File > Open G-code program. Each file goes to the open command of its kind, told by the core.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QResizeEvent>
#include <QUrl>

#include "files/file_kind.h"
#include "files/text_file.h"
#include "main_window.h"
#include "platform/code_page.h"
#include "platform/message_pump.h"
#include "program_editor.h"
#include "settings/recent_files.h"

namespace tornel::ui {
namespace {

constexpr char kAllFilesFilter[] = "All Files (*.*)|*.*|";
// The file types of the two doors that are not tied to one kind; their names come from the
// language file.
constexpr char kProgramPatterns[] = "|*.tap;*.nc;*.ngc;*.gcode|";
// Open... takes any kind: its first type lists the names of all of them.
constexpr char kAnyKindPatterns[] =
    "|*.drl;*.drd;*.exc;*.xln;*.ncd;*.txt;*.plt;*.hpgl;*.hpg;*.hp;"
    "*.dxf;*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.tif;*.tiff;*.tap;*.nc;*.ngc;*.gcode;*.cnc|";

// The local files a drag carries; empty when it carries anything else.
QStringList droppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        files << url.toLocalFile();
    }
    return files;
}

}  // namespace

void TForm1::OpenFile1Click() {
    platform::FileDialog dialog;
    {
        platform::MessagePump::CommandGuard guard(pump_);
        if (guard.refused()) return;
        dialog.filter = langTexts.text("Any_Kind_Files") + kAnyKindPatterns + kAllFilesFilter;
        dialog.fileName = dlgOpen.fileName;
        if (!dialogs_.executeOpen(dialog)) return;
    }
    openFiles({dialog.fileName});
}

void TForm1::openFiles(const QStringList& paths) {
    for (const QString& path : paths) openFile(QFileInfo(path).absoluteFilePath());
}

void TForm1::openFile(const QString& path) {
    core::FileKind kind = core::FileKind::Unknown;
    if (const std::optional<std::string> failure = platform::commandFailure([&] {
            const std::string name = platform::toFileName(path);
            kind = core::fileKindOf(name, core::readFileStart(name));
        })) {
        platform::showCommandError(dialogs_, *failure);
        return;
    }
    switch (kind) {
    case core::FileKind::ExcellonDrill:
        return runOpenCommand(drillLook(), &path);
    case core::FileKind::HpglPlot:
        // The general reader takes the board program's plots and every other program's alike.
        return runOpenCommand(hpglPlotLook(), &path);
    case core::FileKind::DxfDrawing:
        return runOpenCommand(dxfLook(), &path);
    case core::FileKind::Picture:
        if (openPicture) {
            openPicture(path);
            rememberRecentFile(path);
        }
        return;
    case core::FileKind::GcodeProgram:
        return openProgramFile(&path);
    case core::FileKind::Unknown:
        break;
    }
    dialogs_.error(QString::fromLatin1(platform::kApplicationTitle),
                   path + QStringLiteral(": ") + languageText("Unknown_File_Kind"));
}

void TForm1::OpenGcode1Click() { openProgramFile(nullptr); }

// The bytes go into the program text as they are, 8-bit as every source is read; the source
// and its kind stay, so Make G-code still makes the program of the file opened before.
void TForm1::openProgramFile(const QString* givenPath) {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    platform::FileDialog dialog;
    dialog.filter = langTexts.text("Gcode_Program_Files") + kProgramPatterns + kAllFilesFilter;
    dialog.fileName = programFileName_;
    if (givenPath)
        dialog.fileName = *givenPath;
    else if (!dialogs_.executeOpen(dialog))
        return;
    std::string bytes;
    if (const std::optional<std::string> failure =
            platform::commandFailure([&] { bytes = core::readFileBytes(platform::toFileName(dialog.fileName)); })) {
        platform::showCommandError(dialogs_, *failure);
        return;
    }
    if (!mayReplaceProgram()) return;
    shownToolPrograms_.reset();
    replaceProgram(bytes);
    programFileName_ = dialog.fileName;
    rememberRecentFile(dialog.fileName);
}

void TForm1::rememberRecentFile(const QString& path) {
    recentFiles_ = core::withRecentFile(std::move(recentFiles_), platform::toFileName(path));
    showRecentFiles();
}

// Numbered 1 to 8, the number the key letter; a path's own "&" is shown as it is.
void TForm1::showRecentFiles() {
    RecentFiles1->clear();
    for (std::size_t i = 0; i < recentFiles_.size(); ++i) {
        const QString path = platform::fromFileName(recentFiles_[i]);
        QString shown = path;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = RecentFiles1->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        connect(item, &QAction::triggered, this, [this, path] { openFiles({path}); });
    }
    RecentFiles1->setEnabled(!recentFiles_.empty());
}

void TForm1::acceptDropsOnControls() {
    for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->installEventFilter(this);
    mmo_gcode->viewport()->installEventFilter(this);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    openFiles(files);
}

// A file dropped on an edit box or on the program text is opened, not typed in as its name;
// text dropped there is still text.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        layOutGrowingControls();
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (droppedFiles(drag->mimeData()).isEmpty()) return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (droppedFiles(drop->mimeData()).isEmpty()) return false;
        dropEvent(drop);
        return true;
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

}  // namespace tornel::ui
