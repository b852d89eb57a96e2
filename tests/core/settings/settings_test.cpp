// prog.ini: the first file the program writes, reading it back, and where the file lives.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tornel::core {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the gtest temporary directory, named after the running test,
// so a prog.ini written by one test is never read by another.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("settings_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears anything left by an earlier run that stopped before TearDown, so every test
        // starts with no prog.ini at all.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // Deletes the whole folder, including the configuration folders made by the progIniPath test;
    // that test must make its folder writable again first (see the restore of its permissions).
    void TearDown() override { fs::remove_all(folder_); }

    std::string iniPath() const { return (folder_ / "prog.ini").string(); }
    // Opens the file in binary mode so the CR LF pairs reach the comparisons unchanged; a file
    // that does not exist reads as an empty string.
    std::string iniText() const {
        std::ifstream file(iniPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // The temporary stream is flushed and closed at the end of this statement, so an IniFile made
    // on the next line sees the new text; the file's previous content is replaced entirely.
    void putIniText(const std::string& text) const { std::ofstream(iniPath(), std::ios::binary) << text; }

    fs::path folder_;
};

// The exact bytes after one read and one write on a path with no file: sections in the order they
// are written, CR LF after every line, and ToolDiameter present with an empty value.
constexpr const char* kFreshFile =
    "[MainForm]\r\nTop=256\r\nLeft=202\r\nFeed=1000\r\nZup=2\r\nZdown=-2\r\nZzero=0.05\r\n"
    "ztc=30\r\nchk=1\r\n[BMPForm]\r\nTop=131\r\nLeft=342\r\n[PictureForm]\r\nTop=217\r\n"
    "Left=722\r\n[VisForm]\r\nTop=164\r\nLeft=268\r\n[Drill]\r\nFormat=board\r\nUnits=mm\r\n"
    "Zeros=leading\r\nDigits=3:3\r\nSlots=skip\r\nHoleOrder=file\r\nToolFiles=0\r\n[Drawing]\r\nUnitWhenUnnamed=mm\r\n"
    "[Machine]\r\nKind=mach3\r\n[Outline]\r\nToolDiameter=\r\n";

TEST_F(SettingsTest, FirstStartReadsDesignValuesAndFirstEndWritesEveryKeyInOrder) {
    // No prog.ini exists yet, so every read below falls back to a design value.
    IniFile ini(iniPath());
    MainFormParams params;
    // Seeded with a non-empty text, so the empty result proves that reading sets the name rather
    // than leaving it alone.
    std::string langFileName = "unchanged?";
    readMainFormParams(ini, params, langFileName);
    EXPECT_EQ(256, params.place.top);
    EXPECT_EQ(202, params.place.left);
    EXPECT_EQ("1000", params.fields.feed);
    EXPECT_EQ("0.05", params.fields.startZ);
    EXPECT_TRUE(params.fields.toolChangeMove);
    EXPECT_EQ("", langFileName) << "no LangFile section means no language file";
    EXPECT_EQ(164, readWindowPlace(ini, "VisForm", kVisFormPlace).top);

    // The other three window places are read from the same empty file, so they carry their design
    // values (131/342, 217/722, 164/268) into the write.
    writeMainParams(ini, params, readWindowPlace(ini, "BMPForm", kBmpFormPlace),
                    readWindowPlace(ini, "PictureForm", kPictureFormPlace),
                    readWindowPlace(ini, "VisForm", kVisFormPlace));
    EXPECT_EQ(kFreshFile, iniText())
        << "older copies of the program and people read this file: exact keys, order, CR LF";
}

TEST_F(SettingsTest, StoredValuesComeBackAtTheNextStart) {
    IniFile ini(iniPath());
    // Edit box texts are kept as typed, numbers or not.
    MainFormParams stored{{-40, 1900}, {}};
    stored.fields.feed = "abc";
    stored.fields.safeZ = "5";
    stored.fields.depth = "-0.1";
    stored.fields.startZ = "1";
    // The leading blank is written as is (ztc= 40 in the file) but is gone on reading.
    stored.fields.toolChangeZ = " 40";
    stored.fields.toolChangeMove = false;
    stored.fields.drillFormat = {DrillFormatMode::Custom, DrillUnits::Inch, OmittedZeros::Trailing, {2, 4}};
    stored.fields.millSlots = true;
    stored.fields.shortHoleOrder = true;
    stored.fields.toolFiles = true;
    stored.fields.drawingUnit = DrawingUnitChoice::Inches;
    stored.fields.machine = MachineKind::Grbl;
    stored.fields.toolDiameter = "3,175";
    // Not stored: these start from their design values at the next start.
    stored.fields.spindleOnZ = "9";
    stored.fields.spindlePerHole = true;
    stored.fields.boardContour = true;
    // The language file is written before the main parameters, which puts its section first in the
    // file.
    writeLangFileName(ini, "/opt/tornel/Lang/English.lng");
    writeMainParams(ini, stored, {1, 2}, {3, 4}, {5, 6});
    // The second write must replace every key in place; the exact file text at the end shows no
    // duplicates.
    writeMainParams(ini, stored, {1, 2}, {3, 4}, {5, 6});

    MainFormParams read;
    std::string langFileName;
    // A second IniFile on the same path reads what the first one wrote.
    readMainFormParams(IniFile(iniPath()), read, langFileName);
    EXPECT_EQ(-40, read.place.top);
    EXPECT_EQ(1900, read.place.left);
    EXPECT_EQ("abc", read.fields.feed);
    EXPECT_EQ("5", read.fields.safeZ);
    EXPECT_EQ("-0.1", read.fields.depth);
    EXPECT_EQ("1", read.fields.startZ);
    EXPECT_EQ("40", read.fields.toolChangeZ) << "blanks around a value are lost, as with the system functions";
    EXPECT_FALSE(read.fields.toolChangeMove);
    EXPECT_EQ(stored.fields.drillFormat, read.fields.drillFormat);
    EXPECT_TRUE(read.fields.millSlots);
    EXPECT_TRUE(read.fields.shortHoleOrder);
    EXPECT_TRUE(read.fields.toolFiles);
    EXPECT_EQ(DrawingUnitChoice::Inches, read.fields.drawingUnit);
    EXPECT_EQ(MachineKind::Grbl, read.fields.machine);
    EXPECT_EQ("3,175", read.fields.toolDiameter) << "kept as typed, like the other boxes";
    EXPECT_EQ("0.5", read.fields.spindleOnZ);
    EXPECT_FALSE(read.fields.spindlePerHole);
    EXPECT_FALSE(read.fields.boardContour);
    EXPECT_EQ("/opt/tornel/Lang/English.lng", langFileName);
    // The first IniFile object reads the same language file name.
    EXPECT_EQ("/opt/tornel/Lang/English.lng", readLangFileName(ini));
    EXPECT_EQ(3, readWindowPlace(ini, "PictureForm", kPictureFormPlace).top);
    EXPECT_EQ(6, readWindowPlace(ini, "VisForm", kVisFormPlace).left);
    EXPECT_EQ(
        "[LangFile]\r\nLang=/opt/tornel/Lang/English.lng\r\n"
        "[MainForm]\r\nTop=-40\r\nLeft=1900\r\nFeed=abc\r\nZup=5\r\nZdown=-0.1\r\n"
        "Zzero=1\r\nztc= 40\r\nchk=0\r\n[BMPForm]\r\nTop=1\r\nLeft=2\r\n"
        "[PictureForm]\r\nTop=3\r\nLeft=4\r\n[VisForm]\r\nTop=5\r\nLeft=6\r\n"
        "[Drill]\r\nFormat=custom\r\nUnits=inch\r\nZeros=trailing\r\nDigits=2:4\r\nSlots=mill\r\n"
        "HoleOrder=short\r\nToolFiles=1\r\n[Drawing]\r\nUnitWhenUnnamed=inch\r\n[Machine]\r\nKind=grbl\r\n"
        "[Outline]\r\nToolDiameter=3,175\r\n",
        iniText())
        << "writing twice replaces the keys instead of adding them, and keeps the language file";
}

// The unit of a drawing that names none is kept as the command line's word for it; a word the
// program does not know leaves millimetres, the unit such a drawing is read in anyway.
TEST_F(SettingsTest, DrawingUnitWordsComeBackAndUnknownOnesGiveMillimetres) {
    // "inch" is recognised but "inches" is not, and an empty value is unknown too; both unknown
    // words give millimetres.
    for (const auto& [word, unit] :
         {std::pair{"cm", DrawingUnitChoice::Centimetres}, std::pair{"inch", DrawingUnitChoice::Inches},
          std::pair{"inches", DrawingUnitChoice::Millimetres}, std::pair{"", DrawingUnitChoice::Millimetres}}) {
        // Each pass replaces the whole file, so only the [Drawing] key is present and every other
        // value stays at its design value.
        putIniText(std::string("[Drawing]\r\nUnitWhenUnnamed=") + word + "\r\n");
        MainFormParams params;
        std::string langFileName;
        readMainFormParams(IniFile(iniPath()), params, langFileName);
        EXPECT_EQ(unit, params.fields.drawingUnit) << word;
    }
}

// The machine is kept as --machine names it; prog.ini edited by hand may write it in any case,
// and a word the program does not know leaves the machine it had (Mach3 at a first start).
TEST_F(SettingsTest, MachineWordsComeBackAndUnknownOnesKeepTheMachine) {
    // "GRBL" shows that case is ignored; "grbl1.1" and the empty word are unknown and leave the
    // first-start machine, Mach3.
    for (const auto& [word, machine] : {std::pair{"linuxcnc", MachineKind::LinuxCnc},
                                        std::pair{"GRBL", MachineKind::Grbl}, std::pair{"mach3", MachineKind::Mach3},
                                        std::pair{"grbl1.1", MachineKind::Mach3}, std::pair{"", MachineKind::Mach3}}) {
        putIniText(std::string("[Machine]\r\nKind=") + word + "\r\n");
        MainFormParams params;
        std::string langFileName;
        readMainFormParams(IniFile(iniPath()), params, langFileName);
        EXPECT_EQ(machine, params.fields.machine) << word;
        // The chosen machine must reach both parameter sets built from the fields, not only the
        // fields themselves.
        EXPECT_EQ(machine, drillParameters(params.fields).machine) << "the drilling program is written for it";
        EXPECT_EQ(machine, pathParameters(params.fields).machine) << "so are the plot and drawing programs";
    }
}

TEST_F(SettingsTest, HandEditedValuesFallBackPerKey) {
    // Each key is judged alone: Top=abc is rejected, Left=0x10 is read as hexadecimal 16, chk=0x0
    // is 0 and so false, and BMPForm Left=12abc is rejected as a whole rather than read as 12.
    putIniText("[MainForm]\r\nTop=abc\r\nLeft=0x10\r\nchk=0x0\r\n[BMPForm]\r\nLeft=12abc\r\n");
    IniFile ini(iniPath());
    MainFormParams params;
    std::string langFileName;
    readMainFormParams(ini, params, langFileName);
    EXPECT_EQ(256, params.place.top) << "a Top that is no number leaves the design top";
    EXPECT_EQ(16, params.place.left);
    EXPECT_FALSE(params.fields.toolChangeMove) << "0x0 is the whole number 0";
    // Zup is absent from the file, so safe Z keeps its design value "2".
    EXPECT_EQ("2", params.fields.safeZ);
    // BMPForm has no Top and a Left that is no number, so both come from kBmpFormPlace (131 and
    // 342).
    WindowPlace bmp = readWindowPlace(ini, "BMPForm", kBmpFormPlace);
    EXPECT_EQ(131, bmp.top);
    EXPECT_EQ(342, bmp.left);
}

// A drill choice stored as a word the program does not know, written by hand or by another
// version, leaves that choice at its default and the others as stored.
struct StoredDrillWord {
    // Becomes the suffix of the generated test name.
    const char* name;
    // The [Drill] key that is overwritten with an unknown word.
    const char* key;
    // The word stored under that key; an empty word is one of the cases.
    const char* word;
};

// Deriving from SettingsTest gives every parameter case its own temporary folder and prog.ini.
class StoredDrillWordTest : public SettingsTest, public ::testing::WithParamInterface<StoredDrillWord> {};

TEST_P(StoredDrillWordTest, UnknownWordKeepsTheDefault) {
    const StoredDrillWord& stored = GetParam();
    // Every key starts with a recognised word that differs from the default, so a fallback to the
    // default is visible in each field.
    putIniText(
        "[Drill]\r\nFormat=custom\r\nUnits=inch\r\nZeros=none\r\nDigits=2:5\r\nSlots=mill\r\n"
        "HoleOrder=short\r\n");
    // writeString replaces only this one key; the rest of the [Drill] section stays as written
    // above.
    IniFile(iniPath()).writeString("Drill", stored.key, stored.word);
    MainFormParams params;
    std::string langFileName;
    readMainFormParams(IniFile(iniPath()), params, langFileName);
    // Default-constructed fields hold the values that an unknown word falls back to.
    const MainFormFields defaults;
    // The values stored above; only the field under test is then changed to its default.
    DrillFormat expected{DrillFormatMode::Custom, DrillUnits::Inch, OmittedZeros::None, {2, 5}};
    const std::string key = stored.key;
    if (key == "Format") expected.mode = defaults.drillFormat.mode;
    if (key == "Units") expected.units = defaults.drillFormat.units;
    if (key == "Zeros") expected.zeros = defaults.drillFormat.zeros;
    if (key == "Digits") expected.digits = defaults.drillFormat.digits;
    EXPECT_EQ(expected, params.fields.drillFormat);
    // Slots=mill and HoleOrder=short read as true unless the key under test is the one that was
    // overwritten.
    EXPECT_EQ(key == "Slots" ? defaults.millSlots : true, params.fields.millSlots);
    EXPECT_EQ(key == "HoleOrder" ? defaults.shortHoleOrder : true, params.fields.shortHoleOrder);
}

// The generator turns each case's name into the test name, so names must be unique and use only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(HandEdited, StoredDrillWordTest,
                         ::testing::Values(StoredDrillWord{"format_in_capitals", "Format", "FILE"},
                                           StoredDrillWord{"format_empty", "Format", ""},
                                           StoredDrillWord{"units_not_known", "Units", "cm"},
                                           StoredDrillWord{"zeros_as_excellon_names_them", "Zeros", "LZ"},
                                           StoredDrillWord{"digits_without_decimals_count", "Digits", "2:"},
                                           StoredDrillWord{"digits_too_many", "Digits", "10:4"},
                                           StoredDrillWord{"slots_as_a_number", "Slots", "1"},
                                           StoredDrillWord{"hole_order_as_a_number", "HoleOrder", "1"}),
                         [](const ::testing::TestParamInfo<StoredDrillWord>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SettingsTest, ProgIniPathPrefersTheExecutableFolder) {
    // Only the executable folder is created here; the configuration folder must not exist until
    // progIniPath needs it.
    std::string executableDir = (folder_ / "bin").string();
    std::string configDir = (folder_ / "config" / "tornel").string();
    fs::create_directories(executableDir);

    // With a writable executable folder, prog.ini is placed there even though no prog.ini exists
    // yet.
    EXPECT_EQ(executableDir + "/prog.ini", progIniPath(executableDir, configDir))
        << "a writable executable folder holds prog.ini, as the program always did";
    EXPECT_EQ(executableDir + "/prog.ini", progIniPath(executableDir + "/", configDir))
        << "a folder that ends in '/' gets no second one";
    EXPECT_FALSE(fs::exists(configDir)) << "the configuration folder is only made when used";

    // This folder is never created, so it cannot be written.
    std::string missingDir = (folder_ / "not installed here").string();
    EXPECT_EQ(configDir + "/prog.ini", progIniPath(missingDir, configDir))
        << "a folder that cannot be written sends prog.ini to the user's configuration folder";
    EXPECT_TRUE(fs::is_directory(configDir)) << "the configuration folder is created";

    std::ofstream(executableDir + "/prog.ini") << "[MainForm]\r\n";
    // The folder is made read-only, but a prog.ini already exists in it, so that file is chosen
    // over the configuration folder.
    fs::permissions(executableDir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(executableDir + "/prog.ini", progIniPath(executableDir, configDir))
        << "an existing prog.ini beside the executable is used wherever it is";
    // Restores write access so TearDown can delete the folder.
    fs::permissions(executableDir, fs::perms::owner_all);

    // This path runs through prog.ini, which is an ordinary file, so no folder can be created
    // there.
    std::string blockedConfig = (folder_ / "bin" / "prog.ini" / "sub").string();
    EXPECT_NO_THROW(progIniPath(missingDir, blockedConfig))
        << "a configuration folder that cannot be made does not stop the program";
}

}  // namespace
}  // namespace tornel::core
