#include "view_window.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include "base/command_error.h"
#include "base/numbers.h"
#include "files/source_list.h"
#include "lang/language_table.h"
#include "platform/code_page.h"
#include "platform/dialogs.h"
#include "platform/opengl_path_view.h"
#include "platform/window_font.h"
#include "platform/window_language.h"
#include "platform/window_place.h"
#include "program_text_owner.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace tornel::ui {

namespace {

constexpr int kDesignWidth = 602;
constexpr int kDesignHeight = 627;
// The labels' row and the button sit this far above the bottom edge, as in the design.
constexpr int kLabelRowFromBottom = kDesignHeight - 608;
constexpr int kButtonFromBottom = kDesignHeight - 609;
constexpr int kButtonFromRight = kDesignWidth - 520;
// The picture's area ends above the labels' row; the Draw view leaves room for its bar.
constexpr int kPictureAreaFromBottom = 26;
constexpr int kDrawBarHeight = 22;
constexpr char kSection[] = "VisForm";
constexpr char kRapidRateKey[] = "RapidRate";

// Starts empty: the picture's hint says what to do, the labels fill at the first drawing.
QLabel* label(QWidget* parent, const char* name, int left, int top) {
    auto* created = new QLabel(parent);
    created->setObjectName(QString::fromLatin1(name));
    created->move(left, top);
    created->resize(90, 13);
    return created;
}

}  // namespace

TForm5::TForm5(core::SettingsStore& settings, platform::Dialogs& dialogs, const ProgramTextOwner& programText,
               QWidget* parent)
    : QWidget(parent, Qt::Tool), settings_(settings), dialogs_(dialogs), programText_(programText) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("G-code View"));
    setFont(platform::designFont(QStringLiteral("Tahoma")));
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kDesignWidth, kDesignHeight);

    // The hint says what to do until the first drawing.
    img1 = new QLabel(text("Viewer_Hint"), this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(0, 0, core::ViewerPicture::kSide, core::ViewerPicture::kSide);
    img1->setAlignment(Qt::AlignCenter);
    img1->setCursor(Qt::PointingHandCursor);
    img1->installEventFilter(this);
    lbl1 = label(this, "lbl1", 192, 608);
    lbl2 = label(this, "lbl2", 288, 608);
    lbl3 = label(this, "lbl3", 8, 608);
    lbl4 = label(this, "lbl4", 96, 608);
    lbl5 = label(this, "lbl5", 400, 608);
    btn1 = new QPushButton(text("Viewer_Draw"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setGeometry(520, 609, 75, 17);
    connect(btn1, &QPushButton::clicked, this, &TForm5::btn1Click);

    drawBar = new QWidget(this);
    drawBar->setObjectName(QStringLiteral("drawBar"));
    drawBar->setAutoFillBackground(true);
    lblRun = new QLabel(drawBar);
    lblRun->setObjectName(QStringLiteral("lblRun"));
    auto* rapidCaption = new QLabel(text("Viewer_Rapid"), drawBar);
    rapidCaption->setObjectName(QStringLiteral("lblRapid"));
    edtRapid = new QSpinBox(drawBar);
    edtRapid->setObjectName(QStringLiteral("edtRapid"));
    edtRapid->setRange(1, 1000000);
    edtRapid->setSuffix(QLatin1Char(' ') + text("Viewer_Rapid_Unit"));
    edtRapid->setValue(kDefaultRapidRate);
    btnFit = new QPushButton(text("Viewer_Fit"), drawBar);
    btnFit->setObjectName(QStringLiteral("btnFit"));
    auto* bar = new QHBoxLayout(drawBar);
    bar->setContentsMargins(8, 1, 7, 1);
    bar->addWidget(lblRun, 1);
    bar->addWidget(rapidCaption);
    bar->addWidget(edtRapid);
    bar->addWidget(btnFit);
    drawBar->hide();
    connect(edtRapid, &QSpinBox::valueChanged, this, &TForm5::showRunSummary);
    connect(edtRapid, &QSpinBox::editingFinished, this, &TForm5::rapidRateEdited);
    connect(btnFit, &QPushButton::clicked, this, [this] {
        if (openGlView_) openGlView_->fitPath();
    });
    placeControls();

    platform::moveWindow(*this, core::kVisFormPlace);
    FormCreate();
}

void TForm5::FormCreate() { ReadParam(); }

void TForm5::setLanguage(const core::LanguageTexts& texts) {
    texts_ = &texts;
    platform::applyLanguageTable(*this, core::viewWindowLanguageTable(), *texts_);
    edtRapid->setSuffix(QLatin1Char(' ') + text("Viewer_Rapid_Unit"));
}

QString TForm5::text(std::string_view key) const { return platform::languageText(*texts_, key); }

QString TForm5::numberLabel(std::string_view key, double value) const {
    return text(key) + QString::fromLatin1(core::numberText(value));
}

void TForm5::btn1Click() { DrawOnOpenGLCanvas(); }

void TForm5::ReadParam() {
    core::IniFile& ini = settings_;
    platform::moveWindow(*this, core::readWindowPlace(ini, kSection, platform::windowPlace(*this)));
    const int rapidRate = ini.readInteger(kSection, kRapidRateKey, kDefaultRapidRate);
    edtRapid->setValue(rapidRate > 0 ? rapidRate : kDefaultRapidRate);
}

// The labels' row and the button keep to the bottom edge; the picture's area and the Draw view
// take the rest. The 601 x 601 picture itself keeps its size, at the top-left corner.
void TForm5::placeControls() {
    const int w = width(), h = height();
    for (QLabel* row : {lbl1, lbl2, lbl3, lbl4, lbl5}) row->move(row->x(), h - kLabelRowFromBottom);
    btn1->move(w - kButtonFromRight, h - kButtonFromBottom);
    img1->resize(w, h - kPictureAreaFromBottom);
    const int drawHeight = h - kPictureAreaFromBottom - kDrawBarHeight;
    drawBar->setGeometry(0, drawHeight, w, kDrawBarHeight);
    if (openGlView_) openGlView_->setGeometry(0, 0, w, drawHeight);
}

void TForm5::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void TForm5::showRunSummary() {
    lblRun->setText(text("Viewer_Run_Summary")
                        .arg(QString::fromLatin1(core::millimetreText(runTotals_.cutLength)),
                             QString::fromLatin1(core::millimetreText(runTotals_.travelLength)),
                             QString::fromLatin1(core::clockText(runTotals_.runMinutes(edtRapid->value())))));
}

void TForm5::rapidRateEdited() {
    try {
        core::IniFile& ini = settings_;
        if (ini.readInteger(kSection, kRapidRateKey, 0) != edtRapid->value())
            ini.writeInteger(kSection, kRapidRateKey, edtRapid->value());
    } catch (const core::CommandError& error) {
        platform::showCommandError(dialogs_, error.message());
    }
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
    if (watched != img1) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        img1MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseMove:
        img1MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        img1MouseUp(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// The program is read once at the press; the moves of the drag only shift what was read, so a
// drag stays smooth over a program of a million lines. A program that cannot be read shows its
// error once, and the drag ends there.
void TForm5::img1MouseDown(QPoint at) {
    down_ = at;
    mouseHeld_ = readProgram();
}

void TForm5::img1MouseMove(QPoint at) {
    if (!mouseHeld_) return;
    setPan(at);
    DrawOnCanvas();
}

void TForm5::img1MouseUp(QPoint at) {
    if (!mouseHeld_) return;
    mouseHeld_ = false;
    setPan(at);
    DrawOnCanvas();
}

// Every drag starts from the unshifted path: the pan is the mouse's travel since the press.
void TForm5::setPan(QPoint at) {
    panX_ = down_.x() - at.x();
    panY_ = at.y() - down_.y();
}

bool TForm5::readProgram() {
    const std::string program = programText_.programText();
    reading_ = core::readViewerProgram(core::SourceList::fromBytes(program));
    lbl5->setText(text("Viewer_Lines") + QString::number(reading_->lineCount));
    if (!reading_->failure) return true;
    // The picture keeps what it showed; the error is told once.
    const std::string message = reading_->failure->message;
    reading_.reset();
    platform::showCommandError(dialogs_, message);
    return false;
}

void TForm5::showExtents(double minX, double minY, double maxX, double maxY) {
    lbl1->setText(numberLabel("Viewer_Max_X", maxX));
    lbl2->setText(numberLabel("Viewer_Max_Y", maxY));
    lbl3->setText(numberLabel("Viewer_Min_X", minX));
    lbl4->setText(numberLabel("Viewer_Min_Y", minY));
}

void TForm5::DrawOnCanvas() {
    if (!reading_) return;
    const core::ViewerReading& reading = *reading_;
    // The picture lies under the OpenGL surface; drawing it shows it again.
    showDrawView(false);
    picture_.clear();
    showExtents(reading.extents.minX, reading.extents.minY, reading.extents.maxX, reading.extents.maxY);
    const int side = core::ViewerPicture::kSide;
    scale_ = core::viewerScale(reading.extents, side, side, scale_);
    picture_.drawPath(reading.path, scale_, reading.extents, panX_, panY_);
    // The pixels are 0xRRGGBB, as a 32-bit RGB image holds them.
    const QImage image(reinterpret_cast<const uchar*>(picture_.pixels().data()), side, side, side * 4,
                       QImage::Format_RGB32);
    img1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    img1->setPixmap(QPixmap::fromImage(image.copy()));
}

// The Draw view reads the program as the machine runs it, apart from the picture's reading: its
// labels give the extents of that path, arcs included.
void TForm5::DrawOnOpenGLCanvas() {
    core::DrawPath path = core::readDrawPath(programText_.programText());
    lbl5->setText(text("Viewer_Lines") + QString::number(path.lineCount));
    if (path.failure) {
        platform::showCommandError(dialogs_, path.failure->message);
        return;
    }
    showExtents(path.bounds.minX, path.bounds.minY, path.bounds.maxX, path.bounds.maxY);
    runTotals_ = path.totals;
    showRunSummary();
    platform::OpenGlPathView* view = openGlView();
    if (!view) {
        dialogs_.message(QString::fromLatin1(platform::kApplicationTitle), text("Viewer_No_OpenGL"));
        return;
    }
    showDrawView(true);
    view->draw(std::move(path.vertices), path.origin, path.bounds);
}

void TForm5::showDrawView(bool shown) {
    drawBar->setVisible(shown && openGlView_);
    if (openGlView_) openGlView_->setVisible(shown);
}

void TForm5::drawViewClicked() {
    panX_ = panY_ = 0;
    if (readProgram()) DrawOnCanvas();
}

platform::OpenGlPathView* TForm5::openGlView() {
    if (openGlView_ || !platform::openGlAvailable()) return openGlView_;
    // Over the picture's area, less the bar under it; the labels and the button stay beside it.
    openGlView_ = new platform::OpenGlPathView(this);
    openGlView_->setObjectName(QStringLiteral("openGlView"));
    openGlView_->hide();
    connect(openGlView_, &platform::OpenGlPathView::clicked, this, &TForm5::drawViewClicked);
    placeControls();
    return openGlView_;
}

}  // namespace tornel::ui
