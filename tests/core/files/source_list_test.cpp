// The source list: a file split into lines at CR LF, CR or LF, bytes unchanged.
#include "files/source_list.h"

#include <gtest/gtest.h>

#include <random>

namespace tornel::core {
namespace {

// Copies each line through at(i) so the list compares as a plain vector of strings.
std::vector<std::string> linesOf(const SourceList& list) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < list.size(); ++i) lines.emplace_back(list.at(i));
    return lines;
}

// The rule written as plainly as possible, to hold the fast splitter against.
std::vector<std::string> referenceSplit(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.push_back(line);
            line.clear();
            // A CR directly followed by an LF is one break, so the LF is skipped here. An LF
            // followed by a CR is two breaks.
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += bytes[i];
        }
    }
    // The last line is kept only if it has bytes, so a final break adds no empty line and empty
    // input gives no lines.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SourceListSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SourceListSplit, GivesTheLines) {
    EXPECT_EQ(GetParam().lines, linesOf(SourceList::fromBytes(GetParam().bytes)));
}

// OnlyABreak gives one empty line, whereas Empty gives none. BytesUnchanged keeps NUL, 0xFF and
// tab inside a line. In CrLfAcrossSixteenBytes the CR sits at index 15 and the LF at index 16.
INSTANTIATE_TEST_SUITE_P(
    Breaks, SourceListSplit,
    ::testing::Values(SplitCase{"CrLf", "M48\r\nT01C0.8\r\n%", {"M48", "T01C0.8", "%"}},
                      SplitCase{"LfOnlyAndFinalBreak", "M48\nT01C0.8\n%\n", {"M48", "T01C0.8", "%"}},
                      SplitCase{"LoneCr", "a\rb\rc", {"a", "b", "c"}},
                      SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"EmptyLinesStay", "a\r\n\r\n\nb", {"a", "", "", "b"}},
                      SplitCase{"FinalCrLfAddsNothing", "a\r\n", {"a"}},
                      SplitCase{"FinalLoneCrAddsNothing", "a\r", {"a"}}, SplitCase{"OnlyABreak", "\r\n", {""}},
                      SplitCase{"Empty", "", {}},
                      SplitCase{"BytesUnchanged", std::string("X\0\xff\tY", 5) + "\n", {std::string("X\0\xff\tY", 5)}},
                      SplitCase{"CrLfAcrossSixteenBytes", "0123456789abcde\r\nf", {"0123456789abcde", "f"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SourceList, ReadingPastTheEndGivesAnEmptyText) {
    const SourceList list = SourceList::fromBytes("a\nb");
    // Indexes past the last line, including a very large one, give an empty text rather than
    // failing; so does a default-constructed list.
    EXPECT_EQ("b", list.at(1));
    EXPECT_EQ("", list.at(2));
    EXPECT_EQ("", list.at(1000000));
    EXPECT_EQ("", SourceList().at(0));
}

TEST(SourceList, AgreesWithThePlainRuleOnRandomFiles) {
    // A fixed seed makes the 500 files the same on every run, so a failure names a file that can
    // be reproduced.
    std::mt19937 random(7);
    const char alphabet[] = {'\r', '\n', 'X', '1', ' ', '\0', ';'};
    for (int file = 0; file < 500; ++file) {
        // Each file is 0 to 199 bytes long, built from an alphabet in which two of the seven
        // symbols are breaks, so CR LF, LF CR and runs of breaks come up often.
        std::string bytes(random() % 200, ' ');
        for (char& c : bytes) c = alphabet[random() % sizeof alphabet];
        ASSERT_EQ(referenceSplit(bytes), linesOf(SourceList::fromBytes(bytes))) << "file " << file;
    }
}

TEST(SourceList, LinesGivenDirectlyKeepTheirBytes) {
    const SourceList list({"T01C0.8", "", "X1Y2"});
    EXPECT_EQ((std::vector<std::string>{"T01C0.8", "", "X1Y2"}), linesOf(list));
    // 11 is 7 + 0 + 4: only the lines' own bytes are counted, with no breaks between them.
    EXPECT_EQ(11u, list.byteCount());
}

}  // namespace
}  // namespace tornel::core
