// The HPGL line readers in their four modes: what a line (or a run of lines) leaves in the
// reader state, above all where positions and texts carry over from earlier lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "plot/plot_line_reader.h"

namespace tornel::core {
namespace {

// Picks which reader `read` builds: sprint gives a `SprintPlotReader`, corel a `CorelPlotReader`.
enum class Plotter { sprint, corel };
constexpr PlotReaderMode kProgram = PlotReaderMode::program;
constexpr PlotReaderMode kConversion = PlotReaderMode::conversion;

// Expected marks of the final line only; the defaults (all false) are what `kNothing` holds.
struct Marks {
    bool coordinates = false, down = false, up = false;
};

// One row of the table: all its lines go through a single reader in order, so positions, texts and
// pen state left by one line are still there for the next; the expected texts and pen state are
// read after the last line.
struct ReaderCase {
    const char* name;
    Plotter plotter;
    PlotReaderMode mode;
    std::vector<std::string> lines;
    std::string xText, yText;
    // Expected `state.penState` after the last line: the rows expect 1 after a PD and 0 after a PU
    // or when no pen letter has been read.
    int penState;
    // Compared with the marks the final `readLine` call returns; marks of earlier lines are
    // overwritten and never checked.
    Marks lastLineMarks;
    // Streamed after each failing expectation, so a failure shows the rule the row checks.
    const char* why;
};

struct ReadResult {
    PlotReaderState state;
    PlotLineMarks marks;
};

// The reader is taken by value, so every row starts from a newly built reader; the template lets
// one loop serve both reader types through their `readLine` and `state` members.
template <typename Reader>
ReadResult readAll(Reader reader, const std::vector<std::string>& lines) {
    PlotLineMarks marks;
    // Each call replaces `marks`, while the reader's own state builds up across the lines.
    for (const std::string& line : lines) marks = reader.readLine(line);
    // The state is taken only once every line has been read.
    return {reader.state(), marks};
}

ReadResult read(const ReaderCase& c) {
    // Both branches build a temporary reader in the case's mode and hand it to `readAll`.
    return c.plotter == Plotter::sprint ? readAll(SprintPlotReader(c.mode), c.lines)
                                        : readAll(CorelPlotReader(c.mode), c.lines);
}

// gtest calls this to print a parameter, so a failing row is shown by its name.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class PlotLineReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(PlotLineReader, LeavesTheExpectedState) {
    const ReaderCase& c = GetParam();
    ReadResult result = read(c);
    // Each field is checked on its own, so one run reports every field that differs, not only the
    // first.
    EXPECT_EQ(c.xText, result.state.xText) << c.why;
    EXPECT_EQ(c.yText, result.state.yText) << c.why;
    EXPECT_EQ(c.penState, result.state.penState) << c.why;
    EXPECT_EQ(c.lastLineMarks.coordinates, result.marks.coordinatesPresent) << c.why;
    EXPECT_EQ(c.lastLineMarks.down, result.marks.penDownSeen) << c.why;
    EXPECT_EQ(c.lastLineMarks.up, result.marks.penUpSeen) << c.why;
}

// All three marks false: every conversion-mode row expects this, as do Sprint program-mode rows
// whose last line the reader leaves unexamined.
const Marks kNothing{};
// Coordinates marked with no pen letter seen, as after a PA line in the Sprint program mode.
const Marks kCoordinates{true, false, false};

// Rows are grouped by plotter and mode; the carry-over rows rely on 1-based places, e.g. in
// `CorelSemicolonCarriesOver` the ; kept at place 6 and the blank at place 5 give a Y count of
// 6-5-1 = 0.
const ReaderCase kCases[] = {
    // SprintLayout, program mode
    {"SprintPlainMove",
     Plotter::sprint,
     kProgram,
     {"PA1234,5678;"},
     "1234",
     "5678",
     0,
     kCoordinates,
     "the closing ; is the last character, never examined, and the Y text loses it"},
    {"SprintWithoutSemicolon",
     Plotter::sprint,
     kProgram,
     {"PA1234,5678"},
     "1234",
     "567",
     0,
     kCoordinates,
     "the Y text loses its last character whatever it is"},
    {"SprintTwoPairs",
     Plotter::sprint,
     kProgram,
     {"PA1,2,3,4;"},
     "1,2,3",
     "4",
     0,
     kCoordinates,
     "the last comma and the last A win; X runs up to the last comma"},
    {"SprintPenUpAlone",
     Plotter::sprint,
     kProgram,
     {"PU;"},
     "",
     "",
     0,
     {false, false, true},
     "PU; only lifts the pen: its ; is never examined and it has no A"},
    {"SprintPenDownAlone",
     Plotter::sprint,
     kProgram,
     {"PD;"},
     "",
     "",
     1,
     {false, true, false},
     "PD; only puts the pen down"},
    {"SprintLowerCase",
     Plotter::sprint,
     kProgram,
     {"pa12,34;", "pd;"},
     "",
     "34",
     0,
     kNothing,
     "lower-case letters are no markers; only the comma is found"},
    {"SprintOneCharacterLine",
     Plotter::sprint,
     kProgram,
     {"PD;", "U"},
     "",
     "",
     1,
     kNothing,
     "a line of one character is never examined"},
    {"SprintEmptyLine",
     Plotter::sprint,
     kProgram,
     {"PA1,2;", ""},
     "1",
     "2",
     0,
     kNothing,
     "an empty line changes nothing"},
    {"SprintUpThenDown",
     Plotter::sprint,
     kProgram,
     {"PU1,2;PD;"},
     "",
     "",
     1,
     {false, true, true},
     "in the program mode the later letter decides; both are seen. The inner ; bounds Y to \"2\", which"
     " then loses its last character"},
    {"SprintDownThenUp",
     Plotter::sprint,
     kProgram,
     {"PD;PU;"},
     "",
     "",
     0,
     {false, true, true},
     "in the program mode the later letter decides"},
    {"SprintSemicolonCarriesOver",
     Plotter::sprint,
     kProgram,
     {"PA10,20;X", "PA30,40;"},
     "30",
     "4",
     0,
     kCoordinates,
     "the ; found at position 8 of the first line still bounds the Y text of the second"},
    {"SprintSemicolonBeforeTheComma",
     Plotter::sprint,
     kProgram,
     {"xxx;X", "PA30,40;"},
     "30",
     "40",
     0,
     kCoordinates,
     "a ; kept at place 4, before the comma at place 5, bounds nothing: Y runs to the line's end"},
    {"SprintSemicolonRightAfterTheComma",
     Plotter::sprint,
     kProgram,
     {"xxxxx;X", "PA30,40;"},
     "30",
     "",
     0,
     kCoordinates,
     "a ; kept at place 6, right after the comma at place 5, gives the Y text a count of 0: empty"},
    {"SprintSeparatorCarriesOver",
     Plotter::sprint,
     kProgram,
     {"PA1234,5678;", "PA99;"},
     "99;",
     "5678",
     0,
     kCoordinates,
     "a line without comma cuts its X text with the comma position of the earlier line"},
    {"SprintPenStateCarriesOver",
     Plotter::sprint,
     kProgram,
     {"PD;", "PA5,6;"},
     "5",
     "6",
     1,
     kCoordinates,
     "the pen state set by an earlier line stays"},
    {"SprintAnyAMarks",
     Plotter::sprint,
     kProgram,
     {"SA;"},
     ";",
     "",
     0,
     kCoordinates,
     "an A anywhere marks coordinates; with no comma yet the X text is the rest of the line"},

    // SprintLayout, conversion mode
    {"SprintConversionStartsAtZero",
     Plotter::sprint,
     kConversion,
     {"IN;", "SP1;"},
     "0",
     "0",
     0,
     kNothing,
     "the conversion texts start as 0 so that every line makes a point"},
    {"SprintConversionPlainMove",
     Plotter::sprint,
     kConversion,
     {"PA1234,5678;"},
     "1234",
     "5678",
     0,
     kNothing,
     "the same texts as the program mode, and no marks"},
    {"SprintConversionUpThenDown",
     Plotter::sprint,
     kConversion,
     {"PU1,2;PD;"},
     "0",
     "2;PD",
     1,
     kNothing,
     "U is applied before D, so a line with both leaves the pen down"},
    {"SprintConversionDownThenUp",
     Plotter::sprint,
     kConversion,
     {"PD;PU;"},
     "0",
     "0",
     1,
     kNothing,
     "U is applied before D, so a line with both leaves the pen down whatever their order"},
    {"SprintConversionNeverBoundsY",
     Plotter::sprint,
     kConversion,
     {"PA10,20;X", "PA30,40;"},
     "30",
     "40",
     0,
     kNothing,
     "the conversion mode has no semicolon scan: Y always runs to the line's end"},

    // CorelDraw, program mode
    {"CorelPlainMove",
     Plotter::corel,
     kProgram,
     {"PD1234 5678;"},
     "1234 ",
     "5678",
     1,
     {true, true, false},
     "X runs up to and including the blank; Y loses the closing ;"},
    {"CorelPenUpWithoutNumbers",
     Plotter::corel,
     kProgram,
     {"PU;"},
     ";",
     "",
     0,
     {true, false, true},
     "the pair carries coordinates even without numbers: the X text is the ;"},
    {"CorelBothPairs",
     Plotter::corel,
     kProgram,
     {"PU100 200;PD300 400;"},
     "300 ",
     "400",
     1,
     {true, true, true},
     "the later pair sets the pen and starts the X text; the inner ; bounds nothing after it"},
    {"CorelLowerCase",
     Plotter::corel,
     kProgram,
     {"pd1 2;"},
     "",
     "2",
     0,
     kNothing,
     "lower-case pairs are not recognised; the blank still cuts a Y text"},
    {"CorelPairAtTheEnd",
     Plotter::corel,
     kProgram,
     {"xPD"},
     "",
     "",
     1,
     {true, true, false},
     "pairs are looked for up to the line's last character"},
    {"CorelOneCharacterLine",
     Plotter::corel,
     kProgram,
     {"PD1 2;", "P"},
     "1 ",
     "2",
     1,
     kNothing,
     "a line of one character holds no pair and is not scanned"},
    {"CorelSemicolonCarriesOver",
     Plotter::corel,
     kProgram,
     {"PU1 2;X", "PD30 40;"},
     "30 ",
     "",
     1,
     {true, true, false},
     "the ; at position 6 of the first line bounds the second line's Y text:"
     " the count 6-5-1 = 0 gives an empty text"},
    {"CorelSemicolonBeforeTheBlank",
     Plotter::corel,
     kProgram,
     {"xxx;X", "PD30 40;"},
     "30 ",
     "40",
     1,
     {true, true, false},
     "a ; kept at place 4, before the blank at place 5, bounds nothing: Y runs to the line's end"},
    {"CorelSeparatorCarriesOver",
     Plotter::corel,
     kProgram,
     {"PD1234 5678;", "PD99;"},
     "99;",
     "5678",
     1,
     {true, true, false},
     "a line without blank cuts its X text with the blank position of the earlier line"},

    // CorelDraw, conversion mode
    {"CorelConversionStartsAtZero",
     Plotter::corel,
     kConversion,
     {"IN;"},
     "0",
     "0",
     0,
     kNothing,
     "the conversion texts start as 0"},
    {"CorelConversionMove",
     Plotter::corel,
     kConversion,
     {"PD1234 5678;"},
     "1234 ",
     "5678",
     1,
     kNothing,
     "the same texts as the program mode, and no marks"},
    {"CorelConversionLaterPairWins",
     Plotter::corel,
     kConversion,
     {"PD1 2;PU3 4;"},
     "3 ",
     "4",
     0,
     kNothing,
     "in the conversion mode too the later pair sets the pen"},
};

// The name generator turns each row's name into its test name, so the names must stay unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlotLineReader, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tornel::core
