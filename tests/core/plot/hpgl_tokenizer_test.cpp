// The HPGL tokenizer: instructions and their numbers however a writer separates, glues, breaks
// or escapes them, and the numbers it refuses with the instruction named.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/command_error.h"
#include "base/numbers.h"
#include "plot/hpgl_tokenizer.h"

namespace tornel::core {
namespace {

using Lines = std::vector<std::string>;

// Writes every instruction as "PA 10,-20", instructions separated by "|".
class InstructionRecord : public HpglInstructionHandler {
public:
    // Writes the mnemonic, then its parameters through numberText, with a blank before the first
    // and commas between the rest.
    void instruction(const HpglInstruction& instruction) override {
        if (!text.empty()) text += "|";
        text += instruction.name();
        for (std::size_t i = 0; i < instruction.parameters.size(); ++i)
            text += (i == 0 ? " " : ",") + numberText(instruction.parameters[i]);
    }
    std::string text;
};

struct TokenCase {
    // Names the instantiated test.
    const char* name;
    // Each entry is handed to readLine in turn, so numbers and labels may run over line breaks.
    Lines plot;
    // The expected record, in InstructionRecord's format.
    const char* instructions;
    // The count of bytes outside any instruction; most cases expect none.
    std::size_t strayBytes = 0;
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class HpglTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(HpglTokens, SplitAsThePlotterReadsThem) {
    const TokenCase& c = GetParam();
    InstructionRecord record;
    HpglTokenizer tokenizer(record);
    // finish() hands on the last instruction when the plot ends without a semicolon, as
    // LastInstructionEndsWithThePlot needs.
    for (const std::string& line : c.plot) tokenizer.readLine(line);
    tokenizer.finish();
    EXPECT_EQ(c.instructions, record.text);
    EXPECT_EQ(c.strayBytes, tokenizer.strayBytes()) << "bytes outside any instruction are counted";
}

// Escape sequences are skipped up to their colon or the next mnemonic. Label text is skipped up to
// byte 03 or the terminator set by DT. In NumbersAfterTheSemicolonAreStray, the "3,4" outside any
// instruction counts as 2 stray bytes.
const TokenCase kTokenCases[] = {
    {"SemicolonsEndInstructions", {"IN;SP1;PU0,0;PD400,0,400,400;"}, "IN|SP 1|PU 0,0|PD 400,0,400,400"},
    {"BlanksAndSignsSeparate", {"PA 10 -20+30-40;"}, "PA 10,-20,30,-40"},
    {"DecimalsAsHpgl2WritesThem", {"PA1.5,.5;PR-0.25,3.;"}, "PA 1.5,0.5|PR -0.25,3"},
    {"MnemonicGluedToTheNumberBefore", {"AA 6280,4110,90,5PU;"}, "AA 6280,4110,90,5|PU"},
    {"NextMnemonicEndsAnInstructionWithoutSemicolon", {"PA10,20PD30,40"}, "PA 10,20|PD 30,40"},
    {"LowerCase", {"in;pa10,20;pd;"}, "IN|PA 10,20|PD"},
    {"LineBreaksBetweenInstructions", {"PA10,20", "PD30,40", "PU;"}, "PA 10,20|PD 30,40|PU"},
    {"NumberGoesOnInTheNextLine", {"PD10,2", "0,30,", "40;"}, "PD 10,20,30,40"},
    {"LastInstructionEndsWithThePlot", {"SP1;PA5,6"}, "SP 1|PA 5,6"},
    {"DeviceControlSkipped", {"\x1b.(;\x1b.I81;;17:\x1b.N;19:\x1b.M500:IN;\x1b.Y", "PA1,2;\x1b.Z"}, "IN|PA 1,2"},
    {"DeviceControlWithoutColon", {"\x1b.M500IN;"}, "IN"},
    {"PclSwitchSkipped", {"\x1b%-1BIN;PA1,2;\x1b%0A"}, "IN|PA 1,2"},
    {"EscapeInsideParameters", {"PA1,\x1b.Y2;"}, "PA 1,2"},
    {"LabelTextSkippedWhateverItHolds", {"LBPD;PA 99,99\x03PA1,2;"}, "LB|PA 1,2"},
    {"LabelAcrossLines", {"LBfirst line", "PD second\x03PU;"}, "LB|PU"},
    {"TerminatorChosenByDT", {"DT*,1;LBab;PD*PA1,2;DT;LBx\x03PU;"}, "DT|LB|PA 1,2|DT|LB|PU"},
    {"SymbolCharacterSkipped", {"SM*;PA1,2;SM;"}, "SM|PA 1,2|SM"},
    {"EncodedPolylineSkipped", {"PE<=ab?CD;PA1,2;"}, "PE|PA 1,2"},
    {"QuotedTextSkipped", {"BP1,\"PLOT;PA\";PA1,2;"}, "BP 1|PA 1,2"},
    {"ControlCharactersIgnored",
     {"PA1\t0,2\x01"
      "0;"},
     "PA 1,0,20"},
    {"NumbersAfterTheSemicolonAreStray", {"PA1,2;3,4;"}, "PA 1,2", 2},
    {"LoneLetterIsStray", {"X;PU;"}, "PU", 1},
};

INSTANTIATE_TEST_SUITE_P(Writers, HpglTokens, ::testing::ValuesIn(kTokenCases),
                         [](const ::testing::TestParamInfo<TokenCase>& info) { return info.param.name; });

struct RefusedCase {
    const char* name;
    Lines plot;
    const char* message;
    const char* before;  // the instructions handed on before the fault
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class HpglRefusedNumbers : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(HpglRefusedNumbers, NameTheInstructionAndTheText) {
    const RefusedCase& c = GetParam();
    InstructionRecord record;
    HpglTokenizer tokenizer(record);
    // Starts from a sentinel, so a plot that throws nothing fails the comparison instead of the
    // test.
    std::string message = "<no error>";
    try {
        for (const std::string& line : c.plot) tokenizer.readLine(line);
        tokenizer.finish();
    } catch (const CommandError& error) {
        message = error.message();
    }
    EXPECT_EQ(c.message, message);
    // Instructions ended before the faulty one were already handed on when it threw.
    EXPECT_EQ(c.before, record.text);
}

// Unlike the coordinate texts, the tokenizer refuses an exponent, so 1e5 fails. The refused text
// runs up to the next separator: in "SP1a", the a is part of it.
const RefusedCase kRefusedCases[] = {
    {"TwoPoints", {"PU;PA1.2.3,4;"}, "PA: '1.2.3' is not a valid floating point value", "PU"},
    {"Exponent", {"PD1e5,0;"}, "PD: '1e5' is not a valid floating point value", ""},
    {"OtherCharacter", {"IN;PA10*20;"}, "PA: '10*20' is not a valid floating point value", "IN"},
    {"SignAlone", {"PR-,5;"}, "PR: '-' is not a valid floating point value", ""},
    {"PointAlone", {"CI.;"}, "CI: '.' is not a valid floating point value", ""},
    {"LetterBeforeTheEnd", {"SP1a"}, "SP: '1a' is not a valid floating point value", ""},
};

// The name lambda makes each case's name part of the test's name.
INSTANTIATE_TEST_SUITE_P(Faults, HpglRefusedNumbers, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tornel::core
