#include "main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "about_window.h"
#include "base/command_error.h"
#include "drill/drill_programs_per_tool.h"
#include "drill/excellon_drill.h"
#include "drill/taberu_program.h"
#include "dxf/drawing_conversions.h"
#include "dxf/dxf_header_unit.h"
#include "dxf/dxf_layer_list.h"
#include "dxf/dxf_milling_program.h"
#include "dxf/hpgl_drawing.h"
#include "files/program_file.h"
#include "files/text_file.h"
#include "lang/language_file.h"
#include "lang/language_table.h"
#include "machine/machine_dialect.h"
#include "menu_mnemonics.h"
#include "platform/code_page.h"
#include "platform/message_pump.h"
#include "platform/rehearsal_job.h"
#include "platform/window_font.h"
#include "platform/window_job.h"
#include "platform/window_language.h"
#include "platform/window_place.h"
#include "plot/corel_plot_program.h"
#include "plot/hpgl_program.h"
#include "plot/sprint_plot_program.h"
#include "program_editor.h"
#include "relief/stl_text.h"
#include "settings/ini_file.h"
#include "settings/main_form_fields.h"
#include "settings/recent_files.h"
#include "settings/settings.h"

namespace tornel::ui {
namespace {

constexpr int kClientWidth = 387;
// The drill file choices below the two buttons took the window's height from 509 to 599, the
// drawing choices below them to 687.
constexpr int kDrillRowsHeight = 90;
constexpr int kDrawingRowsHeight = 88;
constexpr int kChoiceRowsHeight = kDrillRowsHeight + kDrawingRowsHeight;
constexpr int kClientHeight = 509 + kChoiceRowsHeight;
constexpr int kLabelHeight = 13;
constexpr char kDesignCaption[] = "Tornel 1.79";
constexpr char kSaveFilter[] = "Mach3 CNC (.tap)|*.tap|All Files (*.*)|*.*|";
// Before the program types when the program text holds an STL relief; the second one saves it as
// binary STL.
constexpr char kStlSaveTypes[] = "STL (.stl)|*.stl|STL binary (.stl)|*.stl|";
constexpr int kBinaryStlSaveType = 1;
// Drill files come as .drl, .exc, .cnc, .txt, .ncd or .tap, plots and drawings under names of
// their own: every open dialog also offers any file.
constexpr char kAllFilesFilter[] = "All Files (*.*)|*.*|";
constexpr char kDrillFilter[] = "Excellon (.drl)|*.drl|";
constexpr char kSprintPlotFilter[] = "hpgl (.plt)|*.plt|";
constexpr char kCorelPlotFilter[] = "Corel hpgl (.plt)|*.plt|";
constexpr char kHpglPlotFilter[] = "HPGL plot (.plt, .hpgl, .hp)|*.plt;*.hpgl;*.hp|";

// Room for a label up to the control on its right: the tool change check box for lbl4, lbl8 for
// lbl7, the program text for the others.
int labelRoom(const QLabel* label) {
    if (label->objectName() == QLatin1String("lbl4")) return 152 - label->x();
    if (label->objectName() == QLatin1String("lbl7")) return 65 - label->x();
    return 176 - label->x();
}

// A label sizes itself to its caption and keeps its top left corner. The captions were laid out
// for a narrow system font: a caption that does not fit in its room is drawn condensed.
void fitLabel(QLabel* label) {
    QFont font = label->parentWidget()->font();
    label->setFont(font);
    int width = label->sizeHint().width();
    int room = labelRoom(label);
    if (width > room) {
        font.setStretch(std::max(60, 100 * room / width));
        label->setFont(font);
        width = std::min(label->sizeHint().width(), room);
    }
    label->resize(width, kLabelHeight);
}

template <class Widget>
Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
    return named(menu->addAction(caption), name);
}

// Runs a command and shows its failure in the error box; whatever it did before failing stays.
template <class Command>
void reportingErrors(platform::Dialogs& dialogs, Command&& command) {
    if (const std::optional<std::string> failure = platform::commandFailure(command))
        platform::showCommandError(dialogs, *failure);
}

}  // namespace

void SourceKindFlags::select(std::uint8_t SourceKindFlags::*flag) {
    *this = SourceKindFlags{};
    this->*flag = 1;
}

SourceKind generatorKind(const SourceKindFlags& flags) {
    if (flags.flag_drl) return SourceKind::ExcellonDrill;
    if (flags.flag_rou) return SourceKind::Taberu;
    if (flags.flag_plt) return SourceKind::SprintLayoutPlot;
    if (flags.flag_corel) return SourceKind::CorelDrawPlot;
    if (flags.flag_dxf) return SourceKind::AutoCadDrawing;
    if (flags.flag_hpgl) return SourceKind::HpglPlot;
    return SourceKind::None;
}

TForm1::TForm1(core::SettingsStore& settings, platform::Dialogs& dialogs, platform::MessagePump& pump,
               std::string programFolder, QWidget* parent)
    : QMainWindow(parent),
      endProgram([] { QCoreApplication::quit(); }),
      openDocument([](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }),
      settings_(settings),
      programFolder_(programFolder.empty() ? platform::toFileName(QCoreApplication::applicationDirPath())
                                           : std::move(programFolder)),
      dialogs_(dialogs),
      pump_(pump) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kDesignCaption));
    setFont(platform::designFont(QStringLiteral("Microsoft Sans Serif")));
    buildControls();
    showMainFormFields(core::MainFormFields{});
    buildMenus();
    // The window starts at its design size below the menu bar, whatever the menu bar's height,
    // and grows from there; smaller, the parameter boxes would no longer fit.
    setMinimumSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    resize(minimumSize());
    setAcceptDrops(true);
    acceptDropsOnControls();
    platform::moveWindow(*this, core::MainFormParams{}.place);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::buildControls() {
    auto* client = named(new QWidget(this), "client");
    client->setMinimumSize(kClientWidth, kClientHeight);
    client->resize(kClientWidth, kClientHeight);
    client->installEventFilter(this);
    setCentralWidget(client);

    auto label = [client](const char* name, int left, int top, const QString& caption) {
        auto* created = named(new QLabel(client), name);
        created->move(left, top);
        created->setText(caption);
        fitLabel(created);
        return created;
    };
    auto edit = [client](const char* name, QRect place) {
        auto* created = named(new QLineEdit(client), name);
        created->setGeometry(place);
        return created;
    };
    auto checkBox = [client](const char* name, QRect place, const QString& caption) {
        auto* created = named(new QCheckBox(caption, client), name);
        created->setGeometry(place);
        return created;
    };

    img1 = named(new QLabel(client), "img1");
    img1->setGeometry(8, 0, 161, 105);
    img1->setScaledContents(true);
    img1->setPixmap(QPixmap(QStringLiteral(":/images/logo.png")));

    lbl1 = label("lbl1", 8, 112, QStringLiteral("G01 (Подача сверления мм\\мин):"));
    edt_feed = edit("edt_feed", {8, 128, 161, 21});
    lbl2 = label("lbl2", 8, 152, QStringLiteral("Безопасная Z высота(мм):"));
    edt_Zup = edit("edt_Zup", {8, 168, 161, 21});
    lbl3 = label("lbl3", 8, 192, QStringLiteral("Глубина сверления Z(мм):"));
    edt_Zdown = edit("edt_Zdown", {8, 208, 161, 21});
    lbl6 = label("lbl6", 8, 232, QStringLiteral("Высота начала сверления:"));
    edt_Zzero = edit("edt_Zzero", {7, 248, 161, 19});
    chk_g42 = checkBox("chk_g42", {9, 274, 152, 17}, QStringLiteral("Контур платы (G42 комп.)"));
    buildToolDiameterControls(client);
    lbl4 = label("lbl4", 9, 312, QStringLiteral("Высота подьема по Z при"));
    chk_m = checkBox("chk_m", {152, 312, 17, 17}, QString());
    edt_ztc = edit("edt_ztc", {9, 328, 161, 21});
    chk_spind = checkBox("chk_spind", {9, 355, 158, 17}, QStringLiteral("ВКЛ\\ВЫКЛ M3\\M5 Drilling"));
    lbl7 = label("lbl7", 10, 371, QStringLiteral("M3 Z(mm)"));
    lbl8 = label("lbl8", 65, 371, QStringLiteral("M5 Z(mm)"));
    edt_dzup = edit("edt_dzup", {9, 386, 51, 21});
    edt_m5zup = edit("edt_m5zup", {64, 386, 51, 21});

    btn_convert = named(new QPushButton(QStringLiteral("Создать G-code"), client), "btn_convert");
    btn_convert->setGeometry(8, 413, 161, 25);
    connect(btn_convert, &QPushButton::clicked, this, &TForm1::btn_convertClick);
    btn_save = named(new QPushButton(QStringLiteral("Сохранить G-code"), client), "btn_save");
    btn_save->setGeometry(8, 439, 161, 25);
    connect(btn_save, &QPushButton::clicked, this, &TForm1::btn_saveClick);
    buildDrillControls(client);
    buildDrawingControls(client);

    mmo_gcode = named(new ProgramEditor(client), "mmo_gcode");
    mmo_gcode->setGeometry(176, 1, 209, 464 + kChoiceRowsHeight);
    mmo_gcode->setTextFont(font());

    pb = named(new QProgressBar(client), "pb");
    pb->setGeometry(1, 472 + kChoiceRowsHeight, 385, 17);
    pb->setRange(0, 100);
    pb->setValue(0);
    pb->setTextVisible(false);

    sb1 = named(new QStatusBar(client), "sb1");
    sb1->setGeometry(0, 490 + kChoiceRowsHeight, kClientWidth, 19);
    sb1->setSizeGripEnabled(false);
    const std::array<int, 2> panelWidths{300, 50};
    for (std::size_t i = 0; i < sb1Panels.size(); ++i) {
        sb1Panels[i] = new QLabel(sb1);
        sb1Panels[i]->setFixedWidth(panelWidths[i]);
        sb1Panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        sb1->addWidget(sb1Panels[i]);
    }
    lbl_machine = named(new QLabel(sb1), "lbl_machine");
    sb1->addPermanentWidget(lbl_machine);
    setMachine(machine_);
    sb1Panels[1]->setAlignment(Qt::AlignCenter);
    sb1Panels[1]->setLayoutDirection(Qt::RightToLeft);

    // The edits are flat: one thin line instead of a sunken border.
    client->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #7f9db9; background: white; padding: 0 1px; }"));
    // Labels are painted under the controls beside them, as they were laid out.
    for (QLabel* caption : {lbl1, lbl2, lbl3, lbl6, lbl4, lbl7, lbl8}) caption->lower();
}

// At the design size these are the places of the design: the program text right of the boxes
// and above the progress bar, the status bar along the bottom.
void TForm1::layOutGrowingControls() {
    const QSize client = centralWidget()->size();
    mmo_gcode->setGeometry(176, 1, client.width() - 178, client.height() - 45);
    pb->setGeometry(1, client.height() - 37, client.width() - 2, 17);
    sb1->setGeometry(0, client.height() - 19, client.width(), 19);
}

// Under the board contour box, indented as belonging to it, and open only while it is checked:
// the tool diameter, its caption English in every language as the drill file choices are.
void TForm1::buildToolDiameterControls(QWidget* client) {
    lbl_toolDiameter = named(new QLabel(QStringLiteral("Tool diameter:"), client), "lbl_toolDiameter");
    lbl_toolDiameter->setGeometry(26, 292, 90, 17);
    edt_toolDiameter = named(new QLineEdit(client), "edt_toolDiameter");
    edt_toolDiameter->setGeometry(118, 291, 51, 19);
    const QString tip = QStringLiteral(
        "Blank: the controller offsets the tool (\"G42 D1\"). A diameter in mm: the program offsets the "
        "board outline by half of it itself, for a controller without cutter radius compensation");
    for (QWidget* control : std::initializer_list<QWidget*>{lbl_toolDiameter, edt_toolDiameter}) {
        control->setToolTip(tip);
        control->setEnabled(false);
        connect(chk_g42, &QCheckBox::toggled, control, &QWidget::setEnabled);
    }
}

// Below the buttons: the reading of drill files, its custom units, zeros and digits, then the
// slot and hole order boxes. Their captions are English in every language.
void TForm1::buildDrillControls(QWidget* client) {
    lbl_drillFormat = named(new QLabel(QStringLiteral("Drill file:"), client), "lbl_drillFormat");
    lbl_drillFormat->setGeometry(8, 472, 52, 17);
    auto comboBox = [client](const char* name, QRect place, std::initializer_list<const char*> items,
                             const QString& tip) {
        auto* created = named(new QComboBox(client), name);
        for (const char* item : items) created->addItem(QString::fromLatin1(item));
        created->setGeometry(place);
        created->setToolTip(tip);
        return created;
    };
    // In the order of core::DrillFormatMode, DrillUnits and OmittedZeros: an item's index is its value.
    cmb_drillFormat = comboBox("cmb_drillFormat", {60, 470, 109, 21}, {"board program", "from the file", "custom"},
                               QStringLiteral("How the drill file's coordinates are read: in thousandths of a "
                                              "millimetre as the board program writes them, as the file declares "
                                              "them, or with the units, zeros and digits set here"));
    cmb_drillUnits = comboBox("cmb_drillUnits", {8, 494, 48, 21}, {"mm", "inch"}, QStringLiteral("Units"));
    cmb_drillZeros = comboBox("cmb_drillZeros", {58, 494, 70, 21}, {"leading", "trailing", "none"},
                              QStringLiteral("The zeros a coordinate leaves out"));
    edt_drillDigits = named(new QLineEdit(client), "edt_drillDigits");
    edt_drillDigits->setGeometry(130, 494, 39, 21);
    edt_drillDigits->setToolTip(QStringLiteral("Digits before and after the decimal point, such as 2:4"));
    chk_slots = named(new QCheckBox(QStringLiteral("Mill slots"), client), "chk_slots");
    chk_slots->setGeometry(8, 519, 72, 17);
    chk_slots->setToolTip(
        QStringLiteral("Mill slots (G85, rout paths) with the drill bit instead of leaving "
                       "them out"));
    chk_holeOrder = named(new QCheckBox(QStringLiteral("Short order"), client), "chk_holeOrder");
    chk_holeOrder->setGeometry(82, 519, 87, 17);
    chk_holeOrder->setToolTip(
        QStringLiteral("Drill each tool's holes in the order of the least rapid travel "
                       "instead of the file's"));
    // Its caption comes from the language file: a user who needs it may read no English.
    chk_toolFiles = named(new QCheckBox(QStringLiteral("One file per tool"), client), "chk_toolFiles");
    chk_toolFiles->setGeometry(8, 541, 161, 17);
    chk_toolFiles->setToolTip(
        QStringLiteral("Make G-code saves a whole program for each tool, named after the file chosen once with "
                       "_T and the tool before its extension, for a machine whose bits are changed between "
                       "programs"));
    connect(cmb_drillFormat, &QComboBox::currentIndexChanged, this, &TForm1::enableCustomDrillFormat);
    enableCustomDrillFormat();
}

// Below the drill file choices: the unit of a drawing that names none and the drawing's layers.
// Both wait for a DXF drawing that leaves them open; their captions are English in every
// language, as the drill file choices' are.
void TForm1::buildDrawingControls(QWidget* client) {
    lbl_dxfUnit = named(new QLabel(QStringLiteral("Drawing unit:"), client), "lbl_dxfUnit");
    lbl_dxfUnit->setGeometry(8, 564, 70, 17);
    // In the order of core::DrawingUnitChoice: an item's index is its value.
    cmb_dxfUnit = named(new QComboBox(client), "cmb_dxfUnit");
    for (const char* item : {"mm", "inch", "cm"}) cmb_dxfUnit->addItem(QString::fromLatin1(item));
    cmb_dxfUnit->setGeometry(80, 562, 89, 21);
    cmb_dxfUnit->setToolTip(
        QStringLiteral("The unit of a DXF drawing whose header names none; a drawing that names its unit is "
                       "read in it"));
    lst_dxfLayers = named(new QListWidget(client), "lst_dxfLayers");
    lst_dxfLayers->setGeometry(8, 586, 161, 58);
    lst_dxfLayers->setToolTip(QStringLiteral("The layers of the DXF drawing: only the checked ones are milled"));
    offerDrawingChoices();
}

void TForm1::offerDrawingChoices() {
    lst_dxfLayers->clear();
    const bool drawing = flags.flag_dxf != 0;
    const std::vector<std::string> layers = drawing ? core::dxfLayerList(mmo1) : std::vector<std::string>{};
    // A single layer leaves nothing to choose.
    if (layers.size() > 1)
        for (const std::string& layer : layers) {
            auto* item = new QListWidgetItem(platform::fromCodePage(layer), lst_dxfLayers);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    lst_dxfLayers->setEnabled(layers.size() > 1);
    const bool unitOpen = drawing && core::dxfDrawingLeavesUnitToUser(mmo1);
    lbl_dxfUnit->setEnabled(unitOpen);
    cmb_dxfUnit->setEnabled(unitOpen);
}

// Millimetres, the unit the program reads an unnamed drawing in anyway, leave the choice to the
// reader: a drawing whose header says only "imperial" then still warns that it may be in inches.
core::DxfMillingOptions TForm1::dxfMillingOptions() const {
    core::DxfMillingOptions options;
    const auto unit = static_cast<core::DrawingUnitChoice>(cmb_dxfUnit->currentIndex());
    if (cmb_dxfUnit->isEnabled() && unit != core::DrawingUnitChoice::Millimetres) options.unitWhenUnnamed = unit;
    std::vector<std::string> checked;
    for (int i = 0; i < lst_dxfLayers->count(); ++i)
        if (lst_dxfLayers->item(i)->checkState() == Qt::Checked)
            checked.push_back(platform::toCodePage(lst_dxfLayers->item(i)->text()));
    // The reader takes no layers for all of them: none checked must not mill everything.
    if (checked.empty() && lst_dxfLayers->count() > 0) throw core::CommandError(langTexts.text("No_Layer_Checked"));
    // All checked is every layer, also those the list could not know of.
    if (checked.size() < static_cast<std::size_t>(lst_dxfLayers->count())) options.onlyLayers = std::move(checked);
    return options;
}

void TForm1::enableCustomDrillFormat() {
    const bool custom = cmb_drillFormat->currentIndex() == static_cast<int>(core::DrillFormatMode::Custom);
    for (QWidget* control : std::initializer_list<QWidget*>{cmb_drillUnits, cmb_drillZeros, edt_drillDigits})
        control->setEnabled(custom);
}

core::DrillFormat TForm1::drillFormatShown() const {
    core::DrillFormat format;
    format.mode = static_cast<core::DrillFormatMode>(cmb_drillFormat->currentIndex());
    format.units = static_cast<core::DrillUnits>(cmb_drillUnits->currentIndex());
    format.zeros = static_cast<core::OmittedZeros>(cmb_drillZeros->currentIndex());
    if (std::optional<core::DrillDigits> digits =
            core::drillDigitsOfWord(platform::toCodePage(edt_drillDigits->text())))
        format.digits = *digits;
    return format;
}

void TForm1::showDrillFormat(const core::DrillFormat& format) {
    cmb_drillFormat->setCurrentIndex(static_cast<int>(format.mode));
    cmb_drillUnits->setCurrentIndex(static_cast<int>(format.units));
    cmb_drillZeros->setCurrentIndex(static_cast<int>(format.zeros));
    edt_drillDigits->setText(QString::fromStdString(core::drillDigitsWord(format.digits)));
    enableCustomDrillFormat();
}

void TForm1::buildMenus() {
    N1 = named(menuBar()->addMenu(QStringLiteral("Файл")), "N1");
    aberurou1 = addItem(N1, "aberurou1", QStringLiteral("Открыть Taberu (.rou)"));
    aberurou1->setVisible(false);
    OpenFile1 = addItem(N1, "OpenFile1", QStringLiteral("Open..."));
    RecentFiles1 = named(N1->addMenu(QStringLiteral("Open recent")), "RecentFiles1");
    OpenGcode1 = addItem(N1, "OpenGcode1", QStringLiteral("Open G-code program (.tap, .nc, .ngc, .gcode)"));
    Excellondrl1 = addItem(N1, "Excellondrl1", QStringLiteral("Открыть SprintLayout Excellon (.drl)"));
    HPGL1 = addItem(N1, "HPGL1", QStringLiteral("Открыть SprintLayout HPGL (.plt)"));
    Openpltconverttodxf1 =
        addItem(N1, "Openpltconverttodxf1", QStringLiteral("Open SprintLayout HPGL (.plt) -> convert to .dxf"));
    OpenHPGLOpendrlconverttodxf1 =
        addItem(N1, "OpenHPGLOpendrlconverttodxf1",
                QStringLiteral("Open SprintLayout HPGL (.plt) + Open Excellon (.drl) -> convert to .dxf"));
    CorelDrawHPGLplt1 = addItem(N1, "CorelDrawHPGLplt1", QStringLiteral("Открыть CorelDraw HPGL(.plt)"));
    CorelDxf =
        addItem(N1, "CorelDxf", QStringLiteral("Открыть CorelDraw HPGL(.plt) -> convert to AutoCad 2000 (.dxf)"));
    HpglPlot1 = addItem(N1, "HpglPlot1", QStringLiteral("Open HPGL plot (.plt, .hpgl, .hp)"));
    HpglPlotDxf1 = addItem(N1, "HpglPlotDxf1", QStringLiteral("Open HPGL plot (.plt, .hpgl, .hp) -> convert to .dxf"));
    AutoCad20001 = addItem(N1, "AutoCad20001", QStringLiteral("Создать УП по файлу траектории AutoCad 2000 (.dxf)"));
    BMP1 = addItem(N1, "BMP1", QStringLiteral("Создать УП по BMP файлу изображения"));
    N21 = addItem(N1, "N21", QStringLiteral("2Д фрезерная обработка"));
    N21->setVisible(false);
    GCode1 = addItem(N1, "GCode1", QStringLiteral("Сохранить G-Code"));
    N2 = addItem(N1, "N2", QStringLiteral("Выход"));

    N3 = named(menuBar()->addMenu(QStringLiteral("Действия")), "N3");
    N4 = addItem(N3, "N4", QStringLiteral("Создать G-code"));
    Gcode2 = addItem(N3, "Gcode2", QStringLiteral("Сохранить G-code"));
    N8 = addItem(N3, "N8", QStringLiteral("Визуализировать G-code"));

    N9 = named(menuBar()->addMenu(QStringLiteral("Настройки")), "N9");
    Language1 = addItem(N9, "Language1", QStringLiteral("Language"));

    N5 = named(menuBar()->addMenu(QStringLiteral("Справка")), "N5");
    N6 = addItem(N5, "N6", QStringLiteral("Посмотреть справку"));
    N7 = addItem(N5, "N7", QStringLiteral("О программе"));

    Donate1 = named(menuBar()->addAction(QStringLiteral("Donate")), "Donate1");

    const std::pair<QAction*, void (TForm1::*)()> handlers[] = {
        {aberurou1, &TForm1::aberurou1Click},
        {OpenFile1, &TForm1::OpenFile1Click},
        {OpenGcode1, &TForm1::OpenGcode1Click},
        {Excellondrl1, &TForm1::Excellondrl1Click},
        {HPGL1, &TForm1::HPGL1Click},
        {Openpltconverttodxf1, &TForm1::Openpltconverttodxf1Click},
        {OpenHPGLOpendrlconverttodxf1, &TForm1::OpenHPGLOpendrlconverttodxf1Click},
        {CorelDrawHPGLplt1, &TForm1::CorelDrawHPGLplt1Click},
        {CorelDxf, &TForm1::CorelDxfClick},
        {HpglPlot1, &TForm1::HpglPlot1Click},
        {HpglPlotDxf1, &TForm1::HpglPlotDxf1Click},
        {AutoCad20001, &TForm1::AutoCad20001Click},
        {BMP1, &TForm1::BMP1Click},
        {N21, &TForm1::N21Click},
        {GCode1, &TForm1::GCode1Click},
        {N2, &TForm1::N2Click},
        {N4, &TForm1::N4Click},
        {Gcode2, &TForm1::Gcode2Click},
        {N8, &TForm1::N8Click},
        {Language1, &TForm1::Language1Click},
        {N6, &TForm1::N6Click},
        {N7, &TForm1::N7Click},
        {Donate1, &TForm1::Donate1Click},
    };
    for (const auto& [item, handler] : handlers) connect(item, &QAction::triggered, this, handler);
    giveShortcutKeys();
}

// Ctrl with a letter and the function keys: Alt with a letter stays the menus' (menu_mnemonics).
// Save has two items; the key belongs to the File menu's.
void TForm1::giveShortcutKeys() {
    const std::pair<QAction*, QKeySequence> keys[] = {
        {OpenFile1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {GCode1, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {N4, QKeySequence(Qt::Key_F5)},
        {N2, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {N6, QKeySequence(Qt::Key_F1)},
    };
    for (const auto& [item, key] : keys) {
        item->setShortcut(key);
        // The program text must not take the key for itself while it has the focus.
        item->setShortcutContext(Qt::WindowShortcut);
    }
}

void TForm1::showTrayIcon() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    trycn1 = named(new QSystemTrayIcon(QIcon(QStringLiteral(":/images/tornel.png")), this), "trycn1");
    trycn1->setToolTip(QString::fromLatin1(platform::kApplicationTitle));
    connect(trycn1, &QSystemTrayIcon::activated, this, &TForm1::trycn1Click);
    trycn1->show();
}

namespace {

// Which box of the window holds which field: the one place the window and its fields meet.
struct TextBox {
    std::string core::MainFormFields::*field;
    QLineEdit* TForm1::*edit;
};
struct CheckBox {
    bool core::MainFormFields::*field;
    QCheckBox* TForm1::*box;
};
constexpr TextBox kTextBoxes[] = {
    {&core::MainFormFields::feed, &TForm1::edt_feed},
    {&core::MainFormFields::safeZ, &TForm1::edt_Zup},
    {&core::MainFormFields::depth, &TForm1::edt_Zdown},
    {&core::MainFormFields::startZ, &TForm1::edt_Zzero},
    {&core::MainFormFields::toolChangeZ, &TForm1::edt_ztc},
    {&core::MainFormFields::spindleOnZ, &TForm1::edt_dzup},
    {&core::MainFormFields::spindleOffZ, &TForm1::edt_m5zup},
    {&core::MainFormFields::toolDiameter, &TForm1::edt_toolDiameter},
};
constexpr CheckBox kCheckBoxes[] = {
    {&core::MainFormFields::boardContour, &TForm1::chk_g42},
    {&core::MainFormFields::toolChangeMove, &TForm1::chk_m},
    {&core::MainFormFields::spindlePerHole, &TForm1::chk_spind},
    {&core::MainFormFields::millSlots, &TForm1::chk_slots},
    {&core::MainFormFields::shortHoleOrder, &TForm1::chk_holeOrder},
    {&core::MainFormFields::toolFiles, &TForm1::chk_toolFiles},
};

}  // namespace

core::MainFormFields TForm1::mainFormFields() const {
    core::MainFormFields fields;
    for (const auto& [field, edit] : kTextBoxes) fields.*field = platform::toCodePage((this->*edit)->text());
    for (const auto& [field, box] : kCheckBoxes) fields.*field = (this->*box)->isChecked();
    fields.drillFormat = drillFormatShown();
    fields.drawingUnit = static_cast<core::DrawingUnitChoice>(cmb_dxfUnit->currentIndex());
    fields.machine = machine_;
    return fields;
}

void TForm1::setMachine(core::MachineKind machine) {
    machine_ = machine;
    lbl_machine->setText(QString::fromLatin1(core::machineTitle(machine)));
}

void TForm1::showMainFormFields(const core::MainFormFields& fields) {
    for (const auto& [field, edit] : kTextBoxes) (this->*edit)->setText(platform::fromCodePage(fields.*field));
    for (const auto& [field, box] : kCheckBoxes) (this->*box)->setChecked(fields.*field);
    showDrillFormat(fields.drillFormat);
    cmb_dxfUnit->setCurrentIndex(static_cast<int>(fields.drawingUnit));
    setMachine(fields.machine);
}

void TForm1::FormCreate() {
    ReadParam();
    ReadLangFile();
    // After the menus got their key letters: the list numbers its own.
    showRecentFiles();
}

void TForm1::FormClose() { WriteParams(); }

void TForm1::closeEvent(QCloseEvent* event) {
    // A running command lets messages run; closing under it would pull its window away.
    if (pump_.commandRunning()) {
        event->ignore();
        return;
    }
    // Closed by its title bar: asked only when the program text holds unsaved edits. Exit has
    // asked already.
    if (!paramsWrittenForExit_) {
        if (!askBeforeLosingEdits("Exit_Confirm")) {
            event->ignore();
            return;
        }
        FormClose();
    }
    event->accept();
    endProgram();
}

void TForm1::ReadParam() {
    core::MainFormParams params{platform::windowPlace(*this), mainFormFields()};
    core::readMainFormParams(settings_, params, LangFileName);
    recentFiles_ = core::readRecentFiles(settings_);
    platform::moveWindow(*this, params.place);
    showMainFormFields(params.fields);
}

void TForm1::saveParams() {
    const core::MainFormParams params{platform::windowPlace(*this), mainFormFields()};
    auto placeOf = [](const QWidget* window, core::WindowPlace design) {
        return window ? platform::windowPlace(*window) : design;
    };
    core::writeMainParams(settings_, params, placeOf(companions_.bmpWindow, core::kBmpFormPlace),
                          placeOf(companions_.pictureWindow, core::kPictureFormPlace),
                          placeOf(companions_.viewWindow, core::kVisFormPlace));
    core::writeRecentFiles(settings_, recentFiles_);
    settings_.save();
}

void TForm1::WriteParams() {
    reportingErrors(dialogs_, [this] { saveParams(); });
}

void TForm1::endOnSignal() {
    if (const std::optional<std::string> failure = platform::commandFailure([this] { saveParams(); })) {
        const std::string line = core::errorBoxText(*failure) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // As after Exit: the settings are written, so closing the windows does not write them again.
    paramsWrittenForExit_ = true;
    endProgram();
    paramsWrittenForExit_ = false;
}

QString TForm1::languageText(const char* key) const { return platform::languageText(langTexts, key); }

// The items of the choice boxes in the language, in the order of their values.
void TForm1::showChoiceItems() {
    auto setItems = [this](QComboBox* box, std::initializer_list<const char*> keys) {
        int i = 0;
        for (const char* key : keys) box->setItemText(i++, languageText(key));
    };
    setItems(cmb_drillFormat, {"Drill_Reading_Board", "Drill_Reading_File", "Drill_Reading_Custom"});
    setItems(cmb_drillUnits, {"Unit_mm", "Unit_inch"});
    setItems(cmb_drillZeros, {"Zeros_Leading", "Zeros_Trailing", "Zeros_None"});
    setItems(cmb_dxfUnit, {"Unit_mm", "Unit_inch", "Unit_cm"});
}

// Qt's own texts (the file dialogs, the program text's context menu) in the language the file
// names, when Qt's translations for it are installed.
void TForm1::loadQtTranslation() {
    const QString language = languageText("Qt_Translation");
    if (language.isEmpty()) return;
    if (qtTranslation_.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslation_);
}

core::DrillPromptTexts TForm1::drillPromptTexts() const {
    core::DrillPromptTexts texts;
    texts.millimetres = langTexts.text("Millimetres");
    texts.speedCaption = langTexts.text("Speed_Caption");
    texts.openingSpeedPrompt = langTexts.text("Opening_Speed_Prompt") + "\r\n" + langTexts.text("Speed_Cancel_Line");
    texts.toolSpeedPrompt = langTexts.text("Tool_Speed_Prompt");
    texts.speedCancelLine = langTexts.text("Speed_Cancel_Line");
    texts.feedCaption = langTexts.text("Feed_Caption");
    texts.feedPrompt = langTexts.text("Feed_Prompt");
    return texts;
}

// Every text of the table goes where its row says, in the table's order; all stay for the
// commands. A file that is missing or unreadable leaves the defaults.
void TForm1::ReadLangFile() {
    if (LangFileName.empty()) LangFileName = core::defaultLangFileName(programFolder_);
    langTexts = core::LanguageTexts(core::LanguageFile(LangFileName));
    const QString caption = QString::fromLatin1(kDesignCaption) + QLatin1Char('-');
    for (QLabel* label : platform::applyLanguageTable(*this, core::mainWindowLanguageTable(), langTexts, caption))
        fitLabel(label);
    showChoiceItems();
    dialogs_.setButtonTexts({languageText("Yes"), languageText("No"), languageText("OK"), languageText("Cancel")});
    loadQtTranslation();
    giveMnemonics(*menuBar());
}

namespace {

// Keeps the open dialog's file name while a command has not yet taken a file for its source: a
// command that ends before, on Cancel, on a file that is refused or on No to a question, leaves
// it as it was, so the save proposal and the warnings still go by the source the window holds.
class OpenDialogName {
public:
    explicit OpenDialogName(platform::FileDialog& dialog) : dialog_(dialog), kept_(dialog.fileName) {}
    ~OpenDialogName() {
        if (!taken_) dialog_.fileName = kept_;
    }
    OpenDialogName(const OpenDialogName&) = delete;
    OpenDialogName& operator=(const OpenDialogName&) = delete;

    void take() { taken_ = true; }

private:
    platform::FileDialog& dialog_;
    QString kept_;
    bool taken_ = false;
};

}  // namespace

// The window changes only once a file has been read: Cancel, a file that cannot be read and No
// to the unsaved-work question leave the source, its kind and the captions as they were.
void TForm1::runOpenCommand(const OpenCommand& command, const QString* givenPath) {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    OpenDialogName dialogName(dlgOpen);
    std::optional<OpenedSource> source = chooseSource(command.filter, givenPath);
    if (!source || !mayOpenAnotherFile()) return;
    dialogName.take();
    takeSourceLook(command);
    takeSource(std::move(source->lines));
    showSourceFile(command.fileLabel, source->path);
    rememberRecentFile(source->path);
}

void TForm1::takeSourceLook(const OpenCommand& command) {
    flags.select(command.flag);
    lbl1->setText(command.feedCaption);
    fitLabel(lbl1);
    lbl3->setText(command.depthCaption);
    fitLabel(lbl3);
    enableToolChangeControls(command.toolChangeControls);
}

void TForm1::enableToolChangeControls(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{chk_m, edt_ztc, edt_Zzero, lbl6})
        control->setEnabled(enabled);
}

std::optional<TForm1::OpenedSource> TForm1::chooseSource(const char* filter, const QString* givenPath) {
    dlgOpen.filter = std::string(filter) + kAllFilesFilter;
    dlgOpen.filterIndex = 0;
    if (givenPath)
        dlgOpen.fileName = *givenPath;
    else if (!dialogs_.executeOpen(dlgOpen))
        return std::nullopt;
    std::optional<OpenedSource> source;
    reportingErrors(dialogs_, [&] {
        source = OpenedSource{core::SourceList::fromBytes(core::readFileBytes(platform::toFileName(dlgOpen.fileName))),
                              dlgOpen.fileName};
    });
    return source;
}

void TForm1::takeSource(core::SourceList lines) {
    mmo1 = std::move(lines);
    offerDrawingChoices();
}

void TForm1::showSourceFile(const QString& fileLabel, const QString& path) {
    sb1->clearMessage();
    sb1Panels[0]->setText(fileLabel + QLatin1Char(':') + path);
}

bool TForm1::mayReplaceProgram() { return askBeforeLosingEdits("Replace_Program_Confirm"); }

// Opening keeps the program text, but the next command replaces it and the save proposal goes
// by the new file: edits made for the old one are better saved first.
bool TForm1::mayOpenAnotherFile() { return askBeforeLosingEdits("Open_Anyway_Confirm"); }

bool TForm1::askBeforeLosingEdits(const char* questionKey) {
    if (!mmo_gcode->hasUnsavedEdits()) return true;
    return dialogs_.confirm(languageText("Confirm_Title"),
                            languageText("Unsaved_Changes") + QLatin1Char('\n') + languageText(questionKey));
}

std::string TForm1::programText() const { return mmo_gcode->program(); }

void TForm1::replaceProgram(std::string_view text) {
    programFileName_.clear();
    mmo_gcode->setProgram(text);
}

// The plot and drawing sources share their captions: engraving feed and depth, no tool change.
TForm1::OpenCommand TForm1::pathOpenCommand(std::uint8_t SourceKindFlags::*flag, const char* filter) const {
    return {flag, languageText("G01_graver_feed"), languageText("Graver_depth"), false, filter, languageText("File")};
}

TForm1::OpenCommand TForm1::drillLook() const {
    return {&SourceKindFlags::flag_drl, languageText("G01_Drill_feed"), languageText("Drill_depth"), true, kDrillFilter,
            languageText("File")};
}

void TForm1::Excellondrl1Click() { runOpenCommand(drillLook()); }

TForm1::OpenCommand TForm1::sprintPlotLook() const {
    return pathOpenCommand(&SourceKindFlags::flag_plt, kSprintPlotFilter);
}

void TForm1::HPGL1Click() { runOpenCommand(sprintPlotLook()); }

TForm1::OpenCommand TForm1::hpglPlotLook() const {
    return pathOpenCommand(&SourceKindFlags::flag_hpgl, kHpglPlotFilter);
}

void TForm1::HpglPlot1Click() { runOpenCommand(hpglPlotLook()); }

void TForm1::CorelDrawHPGLplt1Click() {
    runOpenCommand(pathOpenCommand(&SourceKindFlags::flag_corel, kCorelPlotFilter));
}

TForm1::OpenCommand TForm1::dxfLook() const {
    return pathOpenCommand(&SourceKindFlags::flag_dxf, "AutoCad 2000 (.dxf)|*.dxf|");
}

void TForm1::AutoCad20001Click() { runOpenCommand(dxfLook()); }

// The Taberu item is hidden; its captions and status text are fixed, not language texts.
void TForm1::aberurou1Click() {
    runOpenCommand({&SourceKindFlags::flag_rou, QStringLiteral("G01 (Подача гравировки мм\\мин):"),
                    QStringLiteral("Глубина фрезерования Z(мм):"), false, "Taberu (.rou)|*.rou|",
                    QStringLiteral("Файл")});
}

// The conversions open their files as the open commands do, write the drawing into the program
// text and offer to save it. Cancel at a dialog, a file that cannot be read or No to the
// unsaved-work question end the command with nothing changed; a conversion that fails leaves
// the program text as it was and offers no save.
// A plot converted alone keeps the look of its open command: its kind stays the window's source,
// so Make G-code then makes its engraving program.
void TForm1::convertPlot(const OpenCommand& look, const PlotConversion& convert) {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    OpenDialogName dialogName(dlgOpen);
    std::optional<OpenedSource> plot = chooseSource(look.filter);
    if (!plot || !mayReplaceProgram()) return;
    dialogName.take();
    takeSourceLook(look);
    takeSource(std::move(plot->lines));
    showSourceFile(look.fileLabel, plot->path);
    drawAndOffer([&](core::ProgramText& drawing, core::Job& job) { convert(mmo1, drawing, job); });
}

void TForm1::Openpltconverttodxf1Click() { convertPlot(sprintPlotLook(), core::convertSprintPlotToDxf); }

void TForm1::HpglPlotDxf1Click() {
    convertPlot(hpglPlotLook(), [](const core::SourceList& plot, core::ProgramText& drawing, core::Job& job) {
        core::convertHpglPlotToDxf(plot, core::HpglInterpreter::kStandardUnitsPerMm, drawing, job);
    });
}

void TForm1::OpenHPGLOpendrlconverttodxf1Click() {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    OpenDialogName dialogName(dlgOpen);
    std::optional<OpenedSource> plot = chooseSource(kSprintPlotFilter);
    if (!plot) return;
    std::optional<OpenedSource> drill = chooseSource(kDrillFilter);
    if (!drill || !mayReplaceProgram()) return;
    dialogName.take();
    const OpenCommand look = sprintPlotLook();
    takeSourceLook(look);
    takeSource(std::move(plot->lines));
    mmo2 = std::move(drill->lines);
    // The status bar names both files: the plot's text, "+", then the drill file.
    showSourceFile(look.fileLabel, plot->path);
    sb1Panels[0]->setText(sb1Panels[0]->text() + QLatin1Char('+') + look.fileLabel + QLatin1Char(':') + drill->path);
    drawAndOffer([&](core::ProgramText& drawing, core::Job& job) {
        core::convertSprintPlotAndDrillToDxf(mmo1, mmo2, drawing, job);
    });
}

// The CorelDraw conversion keeps the captions and offers the same save dialog as the others.
void TForm1::CorelDxfClick() {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    OpenDialogName dialogName(dlgOpen);
    std::optional<OpenedSource> plot = chooseSource(kCorelPlotFilter);
    if (!plot || !mayReplaceProgram()) return;
    dialogName.take();
    flags.select(&SourceKindFlags::flag_corel_dxf);
    enableToolChangeControls(false);
    takeSource(std::move(plot->lines));
    showSourceFile(languageText("File"), plot->path);
    drawAndOffer([&](core::ProgramText& drawing, core::Job& job) { core::convertCorelPlotToDxf(mmo1, drawing, job); });
}

void TForm1::drawAndOffer(const std::function<void(core::ProgramText&, core::Job&)>& convert) {
    if (runProgramCommand({convert})) saveDrawing();
}

// Offers the drawing in the program text under the name of the file last opened. Cancel leaves
// it in the program text.
void TForm1::saveDrawing() {
    dlgSave.filter = core::kDrawingSaveFilter;
    dlgSave.filterIndex = 0;
    dlgSave.fileName = platform::fromFileName(core::drawingSaveProposal(platform::toFileName(dlgOpen.fileName)));
    if (const std::optional<std::string> path = chooseSaveName()) writeSavedFile(*path, mmo_gcode->program());
}

void TForm1::btn_convertClick() {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    const core::MainFormFields fields = mainFormFields();
    flag_g42 = fields.boardContour ? 1 : 0;
    // A field that is no number is refused before anything is asked or made.
    std::optional<ProgramCommand> command;
    if (const std::optional<std::string> refused =
            platform::commandFailure([&] { command = commandOfSource(fields); })) {
        platform::showCommandError(dialogs_, *refused);
        return;
    }
    if (!command || !mayReplaceProgram()) return;
    shownToolPrograms_.reset();
    if (!runProgramCommand(*command) || !command->toolPrograms) return;
    shownToolPrograms_ = command->toolPrograms;
    shownToolProgramsText_ = mmo_gcode->program();
    saveToolPrograms(*command->toolPrograms);
}

bool TForm1::showsToolPrograms() const { return shownToolPrograms_ && mmo_gcode->program() == shownToolProgramsText_; }

std::optional<TForm1::ProgramCommand> TForm1::commandOfSource(const core::MainFormFields& fields) const {
    switch (generatorKind(flags)) {
    case SourceKind::ExcellonDrill:
        return drillingCommand(fields);
    case SourceKind::Taberu:
        return taberuCommand(fields);
    case SourceKind::SprintLayoutPlot:
        return sprintPlotCommand(fields);
    case SourceKind::CorelDrawPlot:
        return corelPlotCommand(fields);
    case SourceKind::AutoCadDrawing:
        return dxfCommand(fields);
    case SourceKind::HpglPlot:
        return hpglCommand(fields);
    case SourceKind::None:
        break;
    }
    return std::nullopt;
}

TForm1::ProgramCommand TForm1::sprintPlotCommand(const core::MainFormFields& fields) const {
    const core::SprintPlotParameters parameters{core::pathParameters(fields), fields.boardContour,
                                                core::outlineOffsetDiameter(fields)};
    return {[this, parameters](core::ProgramText& program, core::Job& job) {
        core::makeSprintPlotProgram(mmo1, parameters, program, job);
    }};
}

TForm1::ProgramCommand TForm1::corelPlotCommand(const core::MainFormFields& fields) const {
    const core::PathParameters parameters = core::pathParameters(fields);
    return {[this, parameters](core::ProgramText& program, core::Job& job) {
        core::makeCorelPlotProgram(mmo1, parameters, program, job);
    }};
}

TForm1::ProgramCommand TForm1::dxfCommand(const core::MainFormFields& fields) const {
    const core::PathParameters parameters = core::pathParameters(fields);
    const core::DxfMillingOptions options = dxfMillingOptions();
    return {[this, parameters, options](core::ProgramText& program, core::Job& job) {
        core::makeDxfProgram(mmo1, parameters, options, program, job);
    }};
}

// Plotter units are the standard 40 to the millimetre: the window has no field for another scale.
TForm1::ProgramCommand TForm1::hpglCommand(const core::MainFormFields& fields) const {
    const core::HpglProgramParameters parameters{core::pathParameters(fields)};
    return {[this, parameters](core::ProgramText& program, core::Job& job) {
        core::makeHpglProgram(mmo1, parameters, program, job);
    }};
}

TForm1::ProgramCommand TForm1::taberuCommand(const core::MainFormFields& fields) const {
    const std::string safeZ = core::taberuSafeZ(fields);
    return {[this, safeZ, machine = fields.machine](core::ProgramText& program, core::Job& job) {
        core::makeTaberuProgram(mmo1, safeZ, program, job, machine);
    }};
}

// The drilling program asks for the spindle speed and for each tool's feed and speed.
TForm1::ProgramCommand TForm1::drillingCommand(const core::MainFormFields& fields) const {
    core::DrillParameters parameters = core::drillParameters(fields);
    parameters.prompts = drillPromptTexts();
    // The fields keep the default digits for a box that holds none; a custom reading must not
    // quietly read the file with them.
    const std::string digits = platform::toCodePage(edt_drillDigits->text());
    if (parameters.format.mode == core::DrillFormatMode::Custom && !core::drillDigitsOfWord(digits))
        throw core::CommandError(
            platform::toCodePage(languageText("Drill_Digits_Wrong").arg(platform::fromCodePage(digits))));
    if (!fields.toolFiles)
        return {[this, parameters](core::ProgramText& program, core::Job& job) {
                    core::makeDrillProgram(mmo1, parameters, program, job);
                },
                true};
    // The program text shows the tools' programs one after another, as they are saved.
    auto programs = std::make_shared<std::vector<core::ToolProgram>>();
    return {[this, parameters, programs](core::ProgramText& program, core::Job& job) {
                *programs = core::makeDrillProgramsPerTool(mmo1, parameters, job);
                program.clear();
                for (const core::ToolProgram& made : *programs)
                    program.addLines(made.program.text(), made.program.lineCount());
            },
            true, programs};
}

bool TForm1::runProgramCommand(const ProgramCommand& command) {
    // What the reader can tell from the file is shown before the questions, so the user can stop
    // instead of answering them for the wrong board.
    std::vector<std::string> shownWarnings, shownInforms;
    if (command.asksQuestions) {
        std::optional<Rehearsal> rehearsed = rehearse(command);
        if (!rehearsed) return false;
        // How the file is read stands in the status bar; with warnings it heads their question,
        // otherwise a box that does not wait says it while the questions come.
        if (!rehearsed->informs.empty())
            sb1->showMessage(sourceLines(rehearsed->informs).replace(QLatin1Char('\n'), QStringLiteral("; ")));
        if (!rehearsed->warnings.empty()) {
            const QString informs =
                rehearsed->informs.empty() ? QString() : sourceLines(rehearsed->informs) + QStringLiteral("\n\n");
            if (!dialogs_.confirm(languageText("Confirm_Title"), informs + warningText(rehearsed->warnings) +
                                                                     QStringLiteral("\n\n") +
                                                                     languageText("Warnings_Confirm")))
                return false;
        } else if (!rehearsed->informs.empty()) {
            dialogs_.notice(QString::fromLatin1(platform::kApplicationTitle), sourceLines(rehearsed->informs));
        }
        shownWarnings = std::move(rehearsed->warnings);
        shownInforms = std::move(rehearsed->informs);
    }
    core::ProgramText program;
    platform::WindowJob job(*pb, pump_, dialogs_);
    if (const std::optional<std::string> failure = platform::commandFailure([&] { command.run(program, job); })) {
        // Half a program without its end must never stand in the program text as if it were whole.
        pb->setValue(0);
        platform::showCommandError(dialogs_, *failure);
        return false;
    }
    replaceProgram(program.text());
    std::vector<std::string> freshInforms;
    for (const std::string& inform : job.informs())
        if (std::find(shownInforms.begin(), shownInforms.end(), inform) == shownInforms.end())
            freshInforms.push_back(inform);
    showInforms(freshInforms);
    std::vector<std::string> fresh;
    for (const std::string& warning : job.warnings())
        if (std::find(shownWarnings.begin(), shownWarnings.end(), warning) == shownWarnings.end())
            fresh.push_back(warning);
    showWarnings(fresh);
    return true;
}

std::optional<TForm1::Rehearsal> TForm1::rehearse(const ProgramCommand& command) {
    core::ProgramText nowhere;
    nowhere.spillTo([](std::string_view) {});
    platform::RehearsalJob job(pump_);
    if (const std::optional<std::string> failure = platform::commandFailure([&] { command.run(nowhere, job); })) {
        platform::showCommandError(dialogs_, *failure);
        return std::nullopt;
    }
    return Rehearsal{job.warnings(), job.informs()};
}

void TForm1::showInforms(const std::vector<std::string>& informs) {
    if (informs.empty()) return;
    sb1->showMessage(sourceLines(informs).replace(QLatin1Char('\n'), QStringLiteral("; ")));
    dialogs_.notice(QString::fromLatin1(platform::kApplicationTitle), sourceLines(informs));
}

// What the program skipped or guessed in the source, each line prefixed with the source file's
// name as the command line prints it.
QString TForm1::warningText(const std::vector<std::string>& warnings) const { return sourceLines(warnings); }

// Messages about the source, one a line, each after the source file's name unless it names it
// already.
QString TForm1::sourceLines(const std::vector<std::string>& messages) const {
    const QString source = QFileInfo(dlgOpen.fileName).fileName();
    const QString prefix = source.isEmpty() ? QString() : source + QStringLiteral(": ");
    QStringList lines;
    for (const std::string& message : messages) {
        const QString text = platform::fromCodePage(message);
        lines << (prefix.isEmpty() || text.startsWith(prefix) ? text : prefix + text);
    }
    return lines.join(QLatin1Char('\n'));
}

// In one box after the program is shown.
void TForm1::showWarnings(const std::vector<std::string>& warnings) {
    if (warnings.empty()) return;
    dialogs_.message(QString::fromLatin1(platform::kApplicationTitle), warningText(warnings));
}

void TForm1::btn_saveClick() {
    platform::MessagePump::CommandGuard guard(pump_);
    if (guard.refused()) return;
    if (showsToolPrograms()) {
        saveToolPrograms(*shownToolPrograms_);
        return;
    }
    const std::string text = mmo_gcode->program();
    // An STL relief from the bitmap window is offered as .stl first, as text or as binary STL.
    const bool stl = core::holdsStl(text);
    dlgSave.filter = std::string(stl ? kStlSaveTypes : "") + kSaveFilter;
    dlgSave.filterIndex = 0;
    if (!programFileName_.isEmpty()) {
        // An opened program is offered under its own name, whose extension the type keeps.
        dlgSave.fileName = programFileName_;
        if (!programFileName_.endsWith(QStringLiteral(".tap"), Qt::CaseInsensitive))
            dlgSave.filterIndex = static_cast<int>(platform::qtNameFilters(dlgSave.filter).size()) - 1;
    } else if (flags.flag_corel || flags.flag_plt || flags.flag_drl || flags.flag_dxf || flags.flag_hpgl)
        dlgSave.fileName = platform::fromFileName(core::saveProposal(platform::toFileName(dlgOpen.fileName)));
    // A program's lines end as the machine chosen reads them; a relief keeps the CR LF of its text.
    const std::string_view lineEnd = stl ? core::kCrLf : core::MachineDialect(machine_).lineEnd();
    const std::optional<std::string> path = chooseSaveName();
    if (!path) return;
    std::optional<std::string> bytes;
    reportingErrors(dialogs_, [&] {
        bytes = stl && dlgSave.filterIndex == kBinaryStlSaveType ? core::binaryStlOfText(text)
                                                                 : core::programFileBytes(text, lineEnd);
    });
    if (bytes) writeSavedFile(*path, *bytes);
}

std::optional<std::string> TForm1::chooseSaveName(
    const std::function<std::vector<std::string>(const std::string&)>& filesOf) {
    while (dialogs_.executeSave(dlgSave)) {
        std::string path = core::savedFileName(platform::toFileName(dlgSave.fileName),
                                               platform::filterPattern(dlgSave.filter, dlgSave.filterIndex));
        // The question is asked on the names the files get, which the dialog never saw.
        QStringList existing;
        for (const std::string& name : filesOf ? filesOf(path) : std::vector<std::string>{path}) {
            const QFileInfo file(platform::fromFileName(name));
            if (file.exists() || file.isSymLink()) existing << QDir::toNativeSeparators(file.filePath());
        }
        if (existing.isEmpty()) return path;
        if (dialogs_.confirm(languageText("Confirm_Title"), existing.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                                                                languageText("File_Exists_Confirm")))
            return path;
    }
    return std::nullopt;
}

// Cancel leaves the programs in the program text only. The status bar names the files saved.
void TForm1::saveToolPrograms(const std::vector<core::ToolProgram>& programs) {
    dlgSave.filter = kSaveFilter;
    dlgSave.filterIndex = 0;
    dlgSave.fileName = platform::fromFileName(core::saveProposal(platform::toFileName(dlgOpen.fileName)));
    auto filesOf = [&programs](const std::string& base) {
        std::vector<std::string> files;
        for (const core::ToolProgram& made : programs) files.push_back(core::toolFileName(base, made.tool));
        return files;
    };
    const std::optional<std::string> base = chooseSaveName(filesOf);
    if (!base) return;
    const std::vector<std::string> files = filesOf(*base);
    const std::string_view lineEnd = core::MachineDialect(machine_).lineEnd();
    QStringList saved;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        // A file that cannot be written ends the save: the ones before it stay written.
        if (const std::optional<std::string> failure = platform::commandFailure([&] {
                core::writeFileAtomically(files[i], core::programFileBytes(programs[i].program.text(), lineEnd));
            })) {
            platform::showCommandError(dialogs_, *failure);
            return;
        }
        saved << QFileInfo(platform::fromFileName(files[i])).fileName();
    }
    sb1->showMessage(languageText("Saved_Files").arg(saved.join(QStringLiteral(", "))));
}

void TForm1::writeSavedFile(const std::string& path, const std::string& bytes) {
    bool written = false;
    reportingErrors(dialogs_, [&] {
        core::writeFileAtomically(path, bytes);
        written = true;
    });
    if (written) mmo_gcode->markSaved();
}

void TForm1::GCode1Click() { btn_save->click(); }

void TForm1::Gcode2Click() { btn_save->click(); }

void TForm1::N4Click() { btn_convert->click(); }

// The user guide in the language of the loaded file, opened by the desktop's program for it.
void TForm1::N6Click() {
    const std::vector<std::string> paths =
        core::helpGuidePaths(platform::toFileName(languageText("Help_file")), LangFileName, programFolder_);
    for (const std::string& path : paths) {
        const QFileInfo guide(platform::fromFileName(path));
        if (!guide.isFile()) continue;
        if (!openDocument(guide.absoluteFilePath()))
            dialogs_.error(QString::fromLatin1(platform::kApplicationTitle),
                           languageText("Help_Not_Opened").arg(guide.absoluteFilePath()));
        return;
    }
    const QString missing = paths.empty() ? QString() : platform::fromFileName(paths.front());
    dialogs_.error(QString::fromLatin1(platform::kApplicationTitle),
                   languageText("Help_Not_Found").arg(missing.isEmpty() ? languageText("No_Guide_Named") : missing));
}

void TForm1::N2Click() {
    bool quit = false;
    {
        platform::MessagePump::CommandGuard guard(pump_);
        if (guard.refused()) return;
        quit = askBeforeLosingEdits("Exit_Confirm");
        WriteParams();
    }
    // Ending closes the windows, which a running command refuses; Exit itself has ended by now.
    // The settings were just written: closing does not write them a second time.
    if (quit) {
        paramsWrittenForExit_ = true;
        endProgram();
        paramsWrittenForExit_ = false;
    }
}

void TForm1::showWindow(QWidget* window) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::BMP1Click() { showWindow(companions_.bmpWindow); }

void TForm1::N21Click() { showWindow(companions_.milling2dWindow); }

void TForm1::N7Click() { showWindow(companions_.aboutWindow); }

void TForm1::N8Click() { showWindow(companions_.viewWindow); }

void TForm1::Language1Click() { showWindow(companions_.settingsWindow); }

// No donation page is known to this build: the menu says thank you instead of opening one.
void TForm1::Donate1Click() { dialogs_.message(languageText("Donate"), languageText("Donate_Thanks")); }

void TForm1::trycn1Click() {
    showNormal();
    raise();
    activateWindow();
}

}  // namespace tornel::ui
