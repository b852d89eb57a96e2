#include "view_window.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include "files/source_list.h"
#include "platform/code_page.h"
#include "platform/dialogs.h"
#include "platform/opengl_path_view.h"
#include "platform/window_font.h"
#include "platform/window_place.h"
#include "program_text_owner.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace tornel::ui {

namespace {

QLabel* label(QWidget* parent, const char* name, int left, int top) {
    auto* created = new QLabel(QString::fromLatin1(name), parent);
    created->setObjectName(QString::fromLatin1(name));
    created->move(left, top);
    created->resize(90, 13);
    return created;
}

}  // namespace

TForm5::TForm5(core::SettingsStore& settings, platform::Dialogs& dialogs, const ProgramTextOwner& programText,
               QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint),
      settings_(settings),
      dialogs_(dialogs),
      programText_(programText) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("G-code View"));
    setFont(platform::designFont(QStringLiteral("Tahoma")));
    setFixedSize(602, 627);

    img1 = new QLabel(this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(0, 0, core::ViewerPicture::kSide, core::ViewerPicture::kSide);
    img1->setCursor(Qt::PointingHandCursor);
    img1->installEventFilter(this);
    lbl1 = label(this, "lbl1", 192, 608);
    lbl2 = label(this, "lbl2", 288, 608);
    lbl3 = label(this, "lbl3", 8, 608);
    lbl4 = label(this, "lbl4", 96, 608);
    lbl5 = label(this, "lbl5", 400, 608);
    btn1 = new QPushButton(QStringLiteral("Draw"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setGeometry(520, 609, 75, 17);
    connect(btn1, &QPushButton::clicked, this, &TForm5::btn1Click);

    platform::moveWindow(*this, core::kVisFormPlace);
    FormCreate();
}

void TForm5::FormCreate() { ReadParam(); }

void TForm5::btn1Click() { DrawOnOpenGLCanvas(); }

void TForm5::ReadParam() {
    platform::moveWindow(*this, core::readWindowPlace(settings_, "VisForm", platform::windowPlace(*this)));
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
    const std::string text = programText_.programText();
    reading_ = core::readViewerProgram(core::SourceList::fromBytes(text));
    lbl5->setText(platform::fromCodePage(reading_->linesLabel()));
    if (!reading_->failure) return true;
    // The picture keeps what it showed; the error is told once.
    const std::string message = reading_->failure->message;
    reading_.reset();
    platform::showCommandError(dialogs_, message);
    return false;
}

void TForm5::showLabels(const core::ViewerReading& reading) {
    lbl1->setText(platform::fromCodePage(reading.maxXLabel()));
    lbl2->setText(platform::fromCodePage(reading.maxYLabel()));
    lbl3->setText(platform::fromCodePage(reading.minXLabel()));
    lbl4->setText(platform::fromCodePage(reading.minYLabel()));
}

void TForm5::DrawOnCanvas() {
    if (!reading_) return;
    const core::ViewerReading& reading = *reading_;
    // The picture lies under the OpenGL surface; drawing it shows it again.
    if (openGlView_) openGlView_->hide();
    picture_.clear();
    showLabels(reading);
    const int side = core::ViewerPicture::kSide;
    scale_ = core::viewerScale(reading.extents, side, side, scale_);
    picture_.drawPath(reading.path, scale_, reading.extents, panX_, panY_);
    // The pixels are 0xRRGGBB, as a 32-bit RGB image holds them.
    const QImage image(reinterpret_cast<const uchar*>(picture_.pixels().data()), side, side, side * 4,
                       QImage::Format_RGB32);
    img1->setPixmap(QPixmap::fromImage(image.copy()));
}

// Both drawings share the reading, the scale and the pan, so the OpenGL drawing shows the path
// where the picture shows it, over the same window area.
void TForm5::DrawOnOpenGLCanvas() {
    if (!readProgram()) return;
    const core::ViewerReading& reading = *reading_;
    showLabels(reading);
    const int side = core::ViewerPicture::kSide;
    scale_ = core::viewerScale(reading.extents, side, side, scale_);
    platform::OpenGlPathView* view = openGlView();
    if (!view) {
        dialogs_.message(QString::fromLatin1(platform::kApplicationTitle),
                         QStringLiteral("OpenGL is not available on this display, so Draw cannot show the "
                                        "path. Click the picture to see it drawn there."));
        return;
    }
    view->draw(core::viewerStrip(reading.path, scale_, reading.extents, panX_, panY_,
                                 core::StripArea{view->width(), view->height()}));
    view->show();
}

platform::OpenGlPathView* TForm5::openGlView() {
    if (openGlView_ || !platform::openGlAvailable()) return openGlView_;
    // Over the whole client area, under the labels and the button, which stay readable on it;
    // clicks pass through to the picture below, where a drag starts.
    openGlView_ = new platform::OpenGlPathView(this);
    openGlView_->setObjectName(QStringLiteral("openGlView"));
    openGlView_->setGeometry(rect());
    openGlView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    openGlView_->stackUnder(lbl1);
    return openGlView_;
}

}  // namespace tornel::ui
