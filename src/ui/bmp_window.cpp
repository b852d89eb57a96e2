/*
 * Builds the window that turns the picture held by the picture window into a G-code program, a
 * relief STL or a point listing. The fields are read when a command starts; runCommand gathers the
 * output in memory and spills it to a file the user chooses once it passes textLimitBytes.
 * runCancellable runs the work with Cancel enabled and reports errors and cancellation as false.
 * On success, the main program text is replaced by the output, or by a summary line of the saved
 * file. Each button handler returns at once when the message pump's guard refuses it.
 */
#include "bmp_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <cmath>

#include "base/command_error.h"
#include "base/numbers.h"
#include "base/program_text.h"
#include "files/program_file.h"
#include "lang/language_table.h"
#include "picture_output_file.h"
#include "picture_window.h"
#include "platform/code_page.h"
#include "platform/window_font.h"
#include "platform/window_job.h"
#include "platform/window_language.h"
#include "platform/window_place.h"
#include "program_text_owner.h"
#include "relief/picture_program.h"
#include "relief/relief_export.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace tornel::ui {

namespace {

// The first filter is the window's own; the second offers every picture Qt can read.
constexpr char kPictureFilter[] =
    "BMP Image (.bmp)|*.bmp|All pictures (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff *.pbm *.pgm *.ppm)|*.bmp;"
    "*.png;*.jpg;*.jpeg;*.gif;*.tif;*.tiff;*.pbm;*.pgm;*.ppm|";
// A program saved straight to a file is offered as the main window's Save offers it.
constexpr char kProgramFilter[] = "Mach3 CNC (.tap)|*.tap|All Files (*.*)|*.*|";

// A solid or a big relief is offered as binary first: a fifth of the ASCII file, read as fast by
// every slicer.
constexpr char kStlFilter[] = "STL binary (.stl)|*.stl|STL (.stl)|*.stl|";
// The field name under which the Base text is converted.
constexpr std::string_view kBaseField = "Base";

// Used when the setting is missing or not positive.
constexpr int kDefaultTextLimitMegabytes = 20;

// The most characters a coordinate up to magnitude takes in the STL text: its sign, the digits
// before the point and three after it, as the relief rounds every coordinate to thousandths.
std::size_t coordinateWidthAtMost(long double magnitude) {
    // Counts the digits before the point: 123.4 goes 123.4, 12.34, 1.234, so digits is 3 and the
    // width is 1 + 3 + 4 = 8, as in "-123.400".
    std::size_t digits = 1;
    for (long double rest = std::fabs(magnitude); rest >= 10; rest /= 10) ++digits;
    return 1 + digits + 4;
}

// How large the ASCII surface of a picture can grow, known before a byte of it is made: the
// facets times the widest facet the picture's size, steps and depth allow.
std::size_t asciiStlBytesAtMost(const core::PixelSource& picture, const core::PictureNumbers& numbers) {
    constexpr std::size_t kFacetFrame = 51;   // "facet normal 0 0 0", "outer loop", "endloop", "endfacet"
    constexpr std::size_t kVertexFrame = 11;  // "vertex ", two blanks, CR LF
    // A worked case: 100 x 100 pixels at a step of 0.1 gives sides of 10, each 1 + 2 + 4 = 7 wide;
    // a depth of 3.5 takes 6; a vertex is then 11 + 7 + 7 + 6 = 31 bytes and a facet 51 + 3 x 31 =
    // 144.
    const std::size_t vertex = kVertexFrame +
                               coordinateWidthAtMost(static_cast<long double>(picture.width()) * numbers.stepX) +
                               coordinateWidthAtMost(static_cast<long double>(picture.height()) * numbers.stepY) +
                               coordinateWidthAtMost(numbers.maxDepth);
    // The plain surface form, since the ASCII text is only offered for a surface that isn't a
    // solid.
    const long long facets = core::reliefStlFacetCount(picture.width(), picture.height(), core::StlForm{});
    return static_cast<std::size_t>(facets) * (kFacetFrame + 3 * vertex);
}

template <class Control>
Control* named(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// Labels are 16 pixels high and 120 wide unless a width is given.
QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width = 120) {
    return named(new QLabel(caption, parent), name, left, top, width, 16);
}

QLineEdit* edit(QWidget* parent, const char* name, const char* text, int left, int top) {
    return named(new QLineEdit(QString::fromLatin1(text), parent), name, left, top, 65, 21);
}

void unitLabel(QWidget* parent, const char* name, const char* unit, int left, int top) {
    named(new QLabel(QString::fromLatin1(unit), parent), name, left, top, 24, 16);
}

// The strategy pictures: the Lines zigzag and the Spiral, clockwise from the top left corner.
QPixmap strategyPicture(bool spiral) {
    QPixmap picture(60, 60);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::darkBlue, 2));
    if (!spiral) {
        QPolygon zigzag;
        // Six rows 10 pixels apart, from y 6 to 56, each drawn in the opposite direction to the
        // one before.
        for (int row = 0; row < 6; ++row) {
            const int y = 6 + row * 10;
            const bool forward = row % 2 == 0;
            zigzag << QPoint(forward ? 6 : 54, y) << QPoint(forward ? 54 : 6, y);
        }
        painter.drawPolyline(zigzag);
    } else {
        QPolygon ring;
        int left = 6, top = 6, right = 54, bottom = 54;
        ring << QPoint(left, top);
        // Each lap draws the top, right and bottom edges, climbs the left edge by 8 and steps in
        // by 8, so the box shrinks by 16 each way: 48, 32, 16, then 0, which ends it after three
        // laps.
        while (right - left > 4 && bottom - top > 4) {
            ring << QPoint(right, top) << QPoint(right, bottom) << QPoint(left, bottom);
            top += 8;
            ring << QPoint(left, top);
            left += 8;
            right -= 8;
            bottom -= 8;
            ring << QPoint(left, top);
        }
        painter.drawPolyline(ring);
    }
    return picture;
}

// The window's job: the bar shows the last position when a command leaves it standing.
class BitmapJob : public platform::WindowJob {
public:
    using WindowJob::WindowJob;
    // Remembers the position, because a finished command may leave the bar elsewhere and
    // runCommand puts it back to this value.
    void setProgress(int position) override {
        last = position;
        WindowJob::setProgress(position);
    }
    int last = 0;
};

}  // namespace

TForm3::TForm3(core::SettingsStore& settings, platform::Dialogs& dialogs, platform::MessagePump& pump,
               TForm6& pictureWindow, ProgramTextOwner& programText, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      settings_(settings),
      dialogs_(dialogs),
      pump_(pump),
      pictureWindow_(pictureWindow),
      programText_(programText) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Make g-code from bmp picture"));
    setFont(platform::designFont(QStringLiteral("Tahoma")));
    resize(448, 360);
    // The design size is the smallest: the controls stand where the design puts them, and the
    // bar and Cancel follow the right edge.
    setMinimumSize(448, 360);
    buildControls();
    // The depth field and its caption start as those of the mode selected, so that the first
    // relief is cut at the 3D depth and not in the air above the work.
    rb2Click();
    // A default place first; FormCreate then moves the window to the saved place, with this one as
    // the fallback.
    platform::moveWindow(*this, core::kBmpFormPlace);
    FormCreate();
}

void TForm3::buildControls() {
    lbl13 = label(this, "lbl13", QStringLiteral("Size file bmp:"), 8, 6);
    lbl1 = label(this, "lbl1", QStringLiteral("Height picture:"), 8, 28, 95);
    edt1 = edit(this, "edt1", "0", 104, 26);
    unitLabel(this, "lbl_heightUnit", "px", 174, 28);
    lbl2 = label(this, "lbl2", QStringLiteral("Width picture:"), 8, 52, 95);
    edt2 = edit(this, "edt2", "0", 104, 50);
    unitLabel(this, "lbl_widthUnit", "px", 174, 52);
    // These show the size of the loaded picture, which showPictureFile writes; they are not for
    // typing.
    edt1->setEnabled(false);
    edt2->setEnabled(false);
    lbl4 = label(this, "lbl4", QStringLiteral("Step on X Axis:"), 8, 84, 95);
    edt3 = edit(this, "edt3", "0.1", 104, 82);
    unitLabel(this, "lbl_stepXUnit", "mm", 174, 84);
    lbl5 = label(this, "lbl5", QStringLiteral("Step on Y Axis:"), 8, 108, 95);
    edt4 = edit(this, "edt4", "0.1", 104, 106);
    unitLabel(this, "lbl_stepYUnit", "mm", 174, 108);
    lbl6 = label(this, "lbl6", QStringLiteral("Max depth:"), 8, 132, 95);
    edt5 = edit(this, "edt5", "1", 104, 130);
    unitLabel(this, "lbl_depthUnit", "mm", 174, 132);
    lbl16 = label(this, "lbl16", QStringLiteral("Safe Z:"), 8, 164, 95);
    edt8 = edit(this, "edt8", "5", 104, 162);
    lbl14 = label(this, "lbl14", QStringLiteral("G1 Feedrate:"), 8, 188, 95);
    edt6 = edit(this, "edt6", "800", 104, 186);
    lbl15 = label(this, "lbl15", QStringLiteral("Spindle speed :"), 8, 212, 95);
    edt7 = edit(this, "edt7", "18000", 104, 210);
    lbl3 = label(this, "lbl3", QStringLiteral("Size on X:"), 8, 242, 200);
    lbl17 = label(this, "lbl17", QStringLiteral("Size on Y:"), 8, 260, 200);

    lbl7 = label(this, "lbl7", QStringLiteral("Mode:"), 214, 6, 60);
    rb1 = named(new QRadioButton(QStringLiteral("Engraving"), this), "rb1", 214, 24, 90, 18);
    rb2 = named(new QRadioButton(QStringLiteral("3D"), this), "rb2", 320, 24, 60, 18);
    rb2->setChecked(true);
    modeGroup_ = new QButtonGroup(this);
    modeGroup_->addButton(rb1);
    modeGroup_->addButton(rb2);

    grp1 = named(new QGroupBox(QStringLiteral("3D strategy"), this), "grp1", 214, 48, 224, 112);
    auto* linesPicture = named(new QLabel(grp1), "img_post", 24, 20, 60, 60);
    linesPicture->setPixmap(strategyPicture(false));
    auto* spiralPicture = named(new QLabel(grp1), "img_spiral", 136, 20, 60, 60);
    spiralPicture->setPixmap(strategyPicture(true));
    rb_post = named(new QRadioButton(QStringLiteral("Lines"), grp1), "rb_post", 24, 86, 80, 18);
    rb_spiral = named(new QRadioButton(QStringLiteral("Spiral"), grp1), "rb_spiral", 136, 86, 80, 18);
    rb_post->setChecked(true);

    grp2 = named(new QGroupBox(QStringLiteral("Zero point"), this), "grp2", 214, 164, 132, 96);
    shp1 = named(new QWidget(grp2), "shp1", 34, 32, 64, 40);
    shp1->setStyleSheet(QStringLiteral("background: white; border: 1px solid black;"));
    rb_vl = named(new QRadioButton(grp2), "rb_vl", 10, 20, 20, 18);
    rb_vp = named(new QRadioButton(grp2), "rb_vp", 104, 20, 20, 18);
    rb_nl = named(new QRadioButton(grp2), "rb_nl", 10, 70, 20, 18);
    rb_np = named(new QRadioButton(grp2), "rb_np", 104, 70, 20, 18);
    rb_vl->setChecked(true);
    // Only the top-left zero point can be chosen.
    for (QRadioButton* corner : {rb_vp, rb_nl, rb_np}) corner->setEnabled(false);

    chk1 = named(new QCheckBox(QStringLiteral("Compression  g-code"), this), "chk1", 214, 266, 180, 18);
    lbl_threshold = label(this, "lbl_threshold", QStringLiteral("Threshold:"), 354, 170, 84);
    edt_threshold = edit(this, "edt_threshold", "", 354, 188);
    edt_threshold->setPlaceholderText(QStringLiteral("0-255"));
    edt_threshold->setToolTip(
        QStringLiteral("Engraving: pixels darker than this become black, the others white. Empty: as the picture is."));

    chk_solid = named(new QCheckBox(QStringLiteral("Closed solid"), this), "chk_solid", 354, 216, 90, 18);
    lbl_base = label(this, "lbl_base", QStringLiteral("Base:"), 354, 240, 30);
    edt_base = named(new QLineEdit(QStringLiteral("2"), this), "edt_base", 384, 238, 34, 21);
    unitLabel(this, "lbl_baseUnit", "mm", 420, 240);
    edt_base->setToolTip(QStringLiteral("How far the bottom of the solid lies below the relief's deepest point."));
    // Enabled only while Closed solid is ticked, through the toggled connection below.
    edt_base->setEnabled(false);

    btn1 = named(new QPushButton(QStringLiteral("Load .bmp"), this), "btn1", 8, 290, 100, 25);
    btn2 = named(new QPushButton(QStringLiteral("Make G-code"), this), "btn2", 114, 290, 100, 25);
    btn3 = named(new QPushButton(QStringLiteral("Make .stl (ascii)"), this), "btn3", 220, 290, 110, 25);
    btn_3dpoint = named(new QPushButton(QStringLiteral("3dpoint"), this), "btn_3dpoint", 336, 290, 75, 25);
    btn_3dpoint->setVisible(false);
    pb1 = named(new QProgressBar(this), "pb1", 8, 326, 344, 17);
    pb1->setTextVisible(false);
    pb1->setValue(0);
    btn_cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "btn_cancel", 358, 322, 80, 25);
    // Cancel is enabled only while runCancellable runs a job.
    btn_cancel->setEnabled(false);

    connect(btn1, &QPushButton::clicked, this, &TForm3::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TForm3::btn2Click);
    connect(btn3, &QPushButton::clicked, this, &TForm3::btn3Click);
    connect(btn_3dpoint, &QPushButton::clicked, this, &TForm3::btn_3dpointClick);
    connect(btn_cancel, &QPushButton::clicked, this, &TForm3::btn_cancelClick);
    // toggled fires for the button that turns off as well as the one that turns on; reacting only
    // to on runs each mode's handler once per change.
    connect(rb1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb1Click();
    });
    connect(rb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) rb2Click();
    });
    connect(chk_solid, &QCheckBox::toggled, edt_base, &QLineEdit::setEnabled);
    // Either step field redraws both size labels.
    connect(edt3, &QLineEdit::textChanged, this, &TForm3::edt3Change);
    connect(edt4, &QLineEdit::textChanged, this, &TForm3::edt4Change);
}

void TForm3::FormCreate() { ReadParam(); }

void TForm3::ReadParam() {
    core::IniFile& ini = settings_;
    platform::moveWindow(*this, core::readWindowPlace(ini, "BMPForm", platform::windowPlace(*this)));
    const int megabytes = ini.readInteger("BMPForm", "StraightToFileAboveMB", kDefaultTextLimitMegabytes);
    // Megabytes shifted by 20 give bytes: the default 20 becomes 20,971,520.
    textLimitBytes = static_cast<std::size_t>(megabytes > 0 ? megabytes : kDefaultTextLimitMegabytes) << 20;
}

void TForm3::setLanguage(const core::LanguageTexts& texts) {
    // text() reads through this pointer, so the texts passed here must outlive the window.
    texts_ = &texts;
    platform::applyLanguageTable(*this, core::bmpWindowLanguageTable(), *texts_);
    showDepthCaption();
}

QString TForm3::text(std::string_view key) const { return platform::languageText(*texts_, key); }

void TForm3::setSizeLabel(QLabel* label, std::string_view key, std::string_view stepName, const QLineEdit* step,
                          const QLineEdit* count) {
    // Size is step times pixel count: a step of 0.1 over 600 pixels shows 60. The conversions are
    // what may throw the CommandError that the callers catch.
    const long double size = core::pictureFieldNumber(stepName, platform::toCodePage(step->text())) *
                             core::textToNumber(platform::toCodePage(count->text()));
    label->setText(text(key).arg(platform::fromCodePage(core::NumberText(static_cast<double>(size)))));
    label->adjustSize();
}

void TForm3::btn1Click() {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    dlgOpenPic1.filter = kPictureFilter;
    if (!dialogs_.executeOpen(dlgOpenPic1)) return;
    showPictureFile();
}

void TForm3::openPictureFile(const QString& path) {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    dlgOpenPic1.fileName = path;
    showPictureFile();
}

void TForm3::showPictureFile() {
    // Shown before loading, so it is open even when the file fails to load.
    pictureWindow_.show();
    try {
        LoadedPicture picture = loadPicture(platform::toFileName(dlgOpenPic1.fileName));
        // The size is read before the reds are moved into the picture window.
        const int width = picture.reds.width();
        const int height = picture.reds.height();
        pictureWindow_.setPicture(picture.shown, std::move(picture.reds));
        edt1->setText(QString::number(height));
        edt2->setText(QString::number(width));
        // Both steps are converted before either label changes.
        core::pictureFieldNumber(core::picture_field::kStepX, platform::toCodePage(edt3->text()));
        core::pictureFieldNumber(core::picture_field::kStepY, platform::toCodePage(edt4->text()));
        setSizeLabel(lbl3, "Bmp_Travel_Size_X", core::picture_field::kStepX, edt3, edt2);
        setSizeLabel(lbl17, "Bmp_Travel_Size_Y", core::picture_field::kStepY, edt4, edt1);
    } catch (const core::CommandError& error) {
        platform::showCommandError(dialogs_, error.message());
    }
}

void TForm3::edt3Change() {
    try {
        setSizeLabel(lbl3, "Bmp_Engraving_Size_X", core::picture_field::kStepX, edt3, edt2);
        setSizeLabel(lbl17, "Bmp_Engraving_Size_Y", core::picture_field::kStepY, edt4, edt1);
    } catch (const core::CommandError& error) {
        platform::showCommandError(dialogs_, error.message());
    }
}

void TForm3::edt4Change() { edt3Change(); }

void TForm3::rb1Click() {
    showDepthCaption();
    // Every switch to engraving overwrites the depth with the engraving default, as the 3D switch
    // does with its own.
    edt5->setText(QStringLiteral("-0.35"));
    edt_threshold->setEnabled(true);
}

// The 3D relief follows every grey: the threshold is for engraving only.
void TForm3::rb2Click() {
    showDepthCaption();
    edt5->setText(QStringLiteral("-3.5"));
    edt_threshold->setEnabled(false);
}

void TForm3::showDepthCaption() {
    lbl6->setText(text(rb1->isChecked() ? "Bmp_Engraving_Depth" : "Bmp_Relief_Depth"));
    lbl6->adjustSize();
}

core::PictureFields TForm3::pictureFields() const {
    core::PictureFields f;
    f.stepX = platform::toCodePage(edt3->text());
    f.stepY = platform::toCodePage(edt4->text());
    f.depth = platform::toCodePage(edt5->text());
    f.safeZ = platform::toCodePage(edt8->text());
    f.feed = platform::toCodePage(edt6->text());
    f.speed = platform::toCodePage(edt7->text());
    f.threshold = platform::toCodePage(edt_threshold->text());
    f.mode = rb1->isChecked()         ? core::PictureMode::Engraving
             : rb_spiral->isChecked() ? core::PictureMode::Spiral
                                      : core::PictureMode::Lines;
    f.compression = chk1->isChecked();
    f.machine = machine;
    // These read the live controls when called, not the texts copied above, so the command sees
    // the depth and compression as they are when it asks; they hold widget pointers and must not
    // outlive the window.
    f.currentDepth = [edit = edt5] { return platform::toCodePage(edit->text()); };
    f.currentCompression = [box = chk1] { return box->isChecked(); };
    return f;
}

bool TForm3::runCommand(const Command& command, std::string_view summaryKey) {
    // No command runs when the current program may not be replaced.
    if (!programText_.mayReplaceProgram()) return false;
    const core::PixelSource& picture = pictureWindow_.pixels();
    const core::PictureFields fields = pictureFields();
    core::ProgramText program;
    std::optional<PictureOutputFile> file;
    // The callback receives the text once the program passes textLimitBytes. On its first call it
    // asks for a file inside the running command; declining throws CommandCancelled, which
    // runCancellable treats as a cancel.
    program.spillTo(
        [&](std::string_view text) {
            if (!file) {
                // The text has passed the limit: the rest goes where the user says, or nowhere.
                dlgSaveOutput.filter = kProgramFilter;
                dlgSaveOutput.filterIndex = 0;
                dlgSaveOutput.fileName = outputProposal("_gcode", true);
                const std::optional<std::string> path = PictureOutputFile::choose(dialogs_, dlgSaveOutput, *texts_);
                if (!path) throw platform::CommandCancelled{};
                file.emplace(*path);
            }
            file->write(text);
        },
        textLimitBytes);
    BitmapJob job(*pb1, pump_, dialogs_);
    const bool ran = runCancellable(job, [&] {
        command(picture, fields, program, job);
        // Without a file the whole program stays in memory; with one, the text still held is
        // written out and the file is finished.
        if (!file) return;
        program.flushSpill();
        commitOutput(*file);
    });
    if (!ran) return false;
    // The bar goes back to where the command left it, kept within its maximum.
    pb1->setValue(std::min(job.last, pb1->maximum()));
    // A spilled program is not put in the program text; a single line stands there instead, giving
    // the line count, byte count and file name.
    if (file)
        programText_.replaceProgram(
            platform::toCodePage(savedOutputSummary(*texts_, summaryKey, static_cast<long long>(program.lineCount()),
                                                    file->byteCount(), file->fileName())) +
            "\r\n");
    else
        programText_.replaceProgram(program.text());
    showWarnings(job.warnings());
    return true;
}

bool TForm3::runCancellable(platform::WindowJob& job, const std::function<void()>& work) {
    // Cancel and closeEvent reach the job through this pointer, which is cleared again before
    // returning.
    runningJob_ = &job;
    btn_cancel->setEnabled(true);
    bool cancelled = false;
    std::optional<std::string> failure;
    try {
        // commandFailure gives the message of a failed command; CommandCancelled passes through it
        // and is caught here.
        failure = platform::commandFailure(work);
    } catch (const platform::CommandCancelled&) {
        cancelled = true;
    }
    runningJob_ = nullptr;
    btn_cancel->setEnabled(false);
    if (!failure && !cancelled) return true;
    // Half a program must not stand in the program text as if it were whole.
    pb1->setValue(0);
    if (failure) platform::showCommandError(dialogs_, *failure);
    return false;
}

void TForm3::commitOutput(PictureOutputFile& file) {
    // Cancel is disabled before committing, so the file is finished once committing starts;
    // messages keep running meanwhile so the window stays responsive.
    btn_cancel->setEnabled(false);
    file.commit([this] { pump_.letMessagesRun(); });
}

void TForm3::btn_cancelClick() {
    if (runningJob_) runningJob_->requestCancel();
}

// With the extension, "photo.bmp" and "_gcode" give "photo.bmp_gcode"; without it, ".stl" gives
// "photo.stl"; with no picture loaded the name starts with "relief".
QString TForm3::outputProposal(const char* suffix, bool withExtension) const {
    const QFileInfo file(dlgOpenPic1.fileName);
    const QString picture = withExtension ? file.fileName() : file.completeBaseName();
    return (picture.isEmpty() ? QStringLiteral("relief") : picture) + QString::fromLatin1(suffix);
}

void TForm3::showWarnings(const std::vector<std::string>& warnings) {
    if (warnings.empty()) return;
    const QString source = QFileInfo(dlgOpenPic1.fileName).fileName();
    QStringList lines;
    for (const std::string& warning : warnings)
        lines << (source.isEmpty() ? QString() : source + QStringLiteral(": ")) + platform::fromCodePage(warning);
    dialogs_.message(QString::fromLatin1(platform::kApplicationTitle), lines.join(QLatin1Char('\n')));
}

// On success it confirms and closes both windows; a failed or cancelled command leaves them open.
void TForm3::btn2Click() {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    if (!runCommand(core::makePictureProgram, "Bmp_Saved_Program")) return;
    dialogs_.message(QString::fromLatin1(platform::kApplicationTitle),
                     text("Bmp_Program_Made") + QStringLiteral("\r\n") + text("Bmp_Program_Made_Second_Line"));
    pictureWindow_.close();
    close();
}

void TForm3::btn3Click() {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    core::StlForm form;
    form.solid = chk_solid->isChecked();
    std::size_t asciiBytes = 0;
    // The fields are converted first, so a bad field is reported before any file dialog opens; the
    // same numbers bound the ASCII size.
    const std::optional<std::string> failure = platform::commandFailure([&] {
        const core::PictureNumbers numbers = core::convertPictureFields(pictureFields());
        if (form.solid)
            form.baseMillimetres =
                static_cast<double>(core::pictureFieldNumber(kBaseField, platform::toCodePage(edt_base->text())));
        asciiBytes = asciiStlBytesAtMost(pictureWindow_.pixels(), numbers);
    });
    if (failure) {
        platform::showCommandError(dialogs_, *failure);
        return;
    }
    // The surface as it always was, as text, unless it is a solid or too large to read.
    if (!form.solid && asciiBytes <= textLimitBytes) {
        // The ASCII surface goes through runCommand like a program, spilling to a file past the
        // limit.
        runCommand(core::makeReliefStl, "Bmp_Saved_Stl");
        return;
    }
    // A solid, or a surface too big for text, asks for its file before anything is made.
    saveStl(form);
}

void TForm3::saveStl(core::StlForm form) {
    if (!programText_.mayReplaceProgram()) return;
    dlgSaveOutput.filter = kStlFilter;
    dlgSaveOutput.filterIndex = 0;
    dlgSaveOutput.fileName = outputProposal(".stl", false);
    const std::optional<std::string> path = PictureOutputFile::choose(dialogs_, dlgSaveOutput, *texts_);
    if (!path) return;
    // The first filter offered is binary; choosing the second writes ASCII.
    form.binary = dlgSaveOutput.filterIndex == 0;
    const core::PixelSource& picture = pictureWindow_.pixels();
    const core::PictureFields fields = pictureFields();
    std::optional<PictureOutputFile> file;
    BitmapJob job(*pb1, pump_, dialogs_);
    const bool ran = runCancellable(job, [&] {
        // Opening the file inside the work means an error opening it is reported as a failed
        // command.
        file.emplace(*path);
        core::writeReliefStl(
            picture, fields, form, [&file](std::string_view bytes) { file->write(bytes); }, job);
        commitOutput(*file);
    });
    if (!ran) return;
    pb1->setValue(std::min(job.last, pb1->maximum()));
    // The count depends on the form, so a solid is counted with its closing facets included.
    const long long facets = core::reliefStlFacetCount(picture.width(), picture.height(), form);
    programText_.replaceProgram(platform::toCodePage(savedOutputSummary(*texts_, "Bmp_Saved_Stl", facets,
                                                                        file->byteCount(), file->fileName())) +
                                "\r\n");
    showWarnings(job.warnings());
}

void TForm3::btn_3dpointClick() {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    runCommand(core::makeReliefPoints, "Bmp_Saved_Points");
}

void TForm3::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Cancel keeps 10 pixels from the right edge and the bar ends 6 before Cancel: at the design
    // width of 448, Cancel stands at 358 and the bar is 344 wide, as built.
    const int right = event->size().width() - 10;
    btn_cancel->move(right - btn_cancel->width(), btn_cancel->y());
    pb1->resize(btn_cancel->x() - 6 - pb1->x(), pb1->height());
}

void TForm3::closeEvent(QCloseEvent* event) {
    // A window closed while its command runs stops the command.
    btn_cancelClick();
    // The picture window closes with this one.
    FormClose();
    QWidget::closeEvent(event);
}

void TForm3::FormClose() { pictureWindow_.close(); }

}  // namespace tornel::ui
