#include "files/file_kind.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "base/command_error.h"

namespace tornel::core {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

struct ExtensionKind {
    std::string_view extension;
    FileKind kind;
};

constexpr std::array kExtensions{
    ExtensionKind{"drl", FileKind::ExcellonDrill},  ExtensionKind{"drd", FileKind::ExcellonDrill},
    ExtensionKind{"exc", FileKind::ExcellonDrill},  ExtensionKind{"xln", FileKind::ExcellonDrill},
    ExtensionKind{"ncd", FileKind::ExcellonDrill},  ExtensionKind{"plt", FileKind::HpglPlot},
    ExtensionKind{"hpgl", FileKind::HpglPlot},      ExtensionKind{"hpg", FileKind::HpglPlot},
    ExtensionKind{"hp", FileKind::HpglPlot},        ExtensionKind{"hgl", FileKind::HpglPlot},
    ExtensionKind{"dxf", FileKind::DxfDrawing},     ExtensionKind{"bmp", FileKind::Picture},
    ExtensionKind{"png", FileKind::Picture},        ExtensionKind{"jpg", FileKind::Picture},
    ExtensionKind{"jpeg", FileKind::Picture},       ExtensionKind{"gif", FileKind::Picture},
    ExtensionKind{"tif", FileKind::Picture},        ExtensionKind{"tiff", FileKind::Picture},
    ExtensionKind{"pbm", FileKind::Picture},        ExtensionKind{"pgm", FileKind::Picture},
    ExtensionKind{"ppm", FileKind::Picture},        ExtensionKind{"ngc", FileKind::GcodeProgram},
    ExtensionKind{"gcode", FileKind::GcodeProgram}, ExtensionKind{"gc", FileKind::GcodeProgram},
};

bool hasPictureSignature(std::string_view bytes) {
    auto startsWith = [bytes](std::string_view signature) { return bytes.substr(0, signature.size()) == signature; };
    // A BMP's reserved header bytes are zero, which no text file holds.
    if (startsWith("BM") && bytes.size() >= 14 && bytes.substr(6, 4) == std::string_view("\0\0\0\0", 4)) return true;
    if (startsWith("\x89PNG\r\n\x1a\n") || startsWith("\xFF\xD8\xFF") || startsWith("GIF87a") || startsWith("GIF89a") ||
        startsWith(std::string_view("II*\0", 4)) || startsWith(std::string_view("MM\0*", 4)))
        return true;
    // The portable pixmaps: "P1" to "P6" and a blank.
    return bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6' && isBlank(bytes[2]);
}

// The lines of the bytes looked at, trimmed, blank ones left out; the last may be cut short.
class Lines {
public:
    explicit Lines(std::string_view bytes) : rest_(bytes) {}
    bool next(std::string_view& line) {
        while (!rest_.empty()) {
            const std::size_t end = rest_.find_first_of("\r\n");
            line = trimmed(rest_.substr(0, end));
            rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
            if (!line.empty()) return true;
        }
        return false;
    }

private:
    std::string_view rest_;
};

// A DXF file opens with group code 0 and SECTION, or with a 999 comment group.
bool looksLikeDxf(std::string_view bytes) {
    Lines lines(bytes);
    std::string_view code, value;
    if (!lines.next(code) || !lines.next(value)) return false;
    return code == "999" || (code == "0" && sameLetters(value, "SECTION"));
}

// A line after any N word: the word letter and number it opens with, as "G", "1".
bool startsWithWord(std::string_view line, char letter) {
    if (line.size() >= 2 && upper(line[0]) == 'N' && isDigit(line[1])) {
        std::size_t at = 1;
        while (at < line.size() && isDigit(line[at])) ++at;
        line = trimmed(line.substr(at));
    }
    return line.size() >= 2 && upper(line[0]) == letter && isDigit(line[1]);
}

// A tool definition of a drill file's header: T, digits, C and the diameter ("T01C0.800").
bool isToolDefinition(std::string_view line) {
    if (line.size() < 3 || upper(line[0]) != 'T' || !isDigit(line[1])) return false;
    std::size_t at = 1;
    while (at < line.size() && isDigit(line[at])) ++at;
    return at + 1 < line.size() && upper(line[at]) == 'C' && (isDigit(line[at + 1]) || line[at + 1] == '.');
}

// A hole of a drill file: X and Y with digits and nothing else ("X10000Y20000").
bool isDrillHole(std::string_view line) {
    if (line.size() < 4 || upper(line[0]) != 'X') return false;
    bool sawY = false;
    for (std::size_t at = 1; at < line.size(); ++at) {
        const char c = upper(line[at]);
        if (c == 'Y' && !sawY) {
            sawY = true;
            continue;
        }
        if (!isDigit(c) && c != '-' && c != '+' && c != '.') return false;
    }
    return sawY;
}

bool isCommentLine(std::string_view line) { return line.front() == ';' || line.front() == '(' || line == "%"; }

// Opens with "M48" (the header), or defines its tools as "T1C0.8": no program does either.
bool looksLikeDrillFile(std::string_view bytes) {
    Lines lines(bytes);
    std::string_view line;
    bool first = true;
    while (lines.next(line)) {
        if (isCommentLine(line)) continue;
        if (first && sameLetters(line.substr(0, 3), "M48")) return true;
        first = false;
        if (isToolDefinition(line)) return true;
    }
    return false;
}

// The instructions a plot opens with. A plotter's escape sequences may come first.
bool looksLikePlot(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (isBlank(bytes[at]) || bytes[at] == ';') {
            ++at;
        } else if (bytes[at] == '\x1b') {
            // ESC % 0 B switches into HP-GL/2: a number and a letter.
            if (bytes.substr(at + 1, 1) == "%") {
                at += 2;
                while (at < bytes.size() && (isDigit(bytes[at]) || bytes[at] == '-')) ++at;
                ++at;
                continue;
            }
            // ESC . and a letter, with parameters up to ":" (ESC.I81;;17:), or ESC and one letter.
            at += bytes.substr(at + 1, 1) == "." ? 3 : 2;
            std::size_t end = at;
            while (end < bytes.size() && (isDigit(bytes[end]) || bytes[end] == ';')) ++end;
            if (end < bytes.size() && bytes[end] == ':') at = end + 1;
        } else {
            break;
        }
    }
    const std::string_view start = bytes.substr(std::min(at, bytes.size()));
    if (start.size() < 2) return false;
    constexpr std::array<std::string_view, 16> kOpeningInstructions{"IN", "DF", "SP", "PU", "PD", "PA", "PR", "IP",
                                                                    "SC", "VS", "LT", "BP", "PS", "RO", "WU", "PG"};
    const std::string_view mnemonic = start.substr(0, 2);
    bool known = false;
    for (std::string_view instruction : kOpeningInstructions) known = known || sameLetters(mnemonic, instruction);
    if (!known) return false;
    // A word of text ("Program", "Include") is no instruction: what follows a mnemonic is a
    // parameter, a separator or the next instruction.
    if (start.size() == 2) return true;
    const char after = start[2];
    return isDigit(after) || after == ';' || after == ',' || after == '-' || after == '+' || after == '.' ||
           isBlank(after);
}

// A line opening with one of the words (after a line number).
bool anyLineStartsWith(std::string_view bytes, std::string_view letters) {
    Lines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        if (isCommentLine(line)) continue;
        for (char letter : letters)
            if (startsWithWord(line, letter)) return true;
    }
    return false;
}

// A drill file without a header: holes given as X and Y with digits alone.
bool looksLikeBareDrillFile(std::string_view bytes) {
    Lines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        if (isCommentLine(line)) continue;
        if (isDrillHole(line)) return true;
    }
    return false;
}

}  // namespace

FileKind fileKindOfExtension(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return FileKind::Unknown;
    const std::string_view extension = fileName.substr(dot + 1);
    for (const ExtensionKind& known : kExtensions)
        if (sameLetters(extension, known.extension)) return known.kind;
    return FileKind::Unknown;
}

FileKind fileKindByContent(std::string_view firstBytes) {
    if (hasPictureSignature(firstBytes)) return FileKind::Picture;
    // Any other file of bytes is none of the kinds: every other kind is text.
    if (firstBytes.find('\0') != std::string_view::npos) return FileKind::Unknown;
    if (looksLikeDxf(firstBytes)) return FileKind::DxfDrawing;
    if (looksLikeDrillFile(firstBytes)) return FileKind::ExcellonDrill;
    if (looksLikePlot(firstBytes)) return FileKind::HpglPlot;
    // G words or a program number make a program; a drill file without a header has neither but
    // ends in M30, as a program does.
    if (anyLineStartsWith(firstBytes, "GO")) return FileKind::GcodeProgram;
    if (looksLikeBareDrillFile(firstBytes)) return FileKind::ExcellonDrill;
    if (anyLineStartsWith(firstBytes, "M")) return FileKind::GcodeProgram;
    return FileKind::Unknown;
}

FileKind fileKindOf(std::string_view fileName, std::string_view firstBytes) {
    const FileKind byName = fileKindOfExtension(fileName);
    return byName != FileKind::Unknown ? byName : fileKindByContent(firstBytes);
}

std::string readFileStart(const std::string& path, std::size_t count) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    auto fail = [&path](int error) {
        throw CommandError("Cannot open file \"" + path + "\". " + std::strerror(error));
    };
    if (fd < 0) fail(errno);
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t read = ::read(fd, bytes.data() + got, count - got);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) {
            const int error = errno;
            ::close(fd);
            fail(error);
        }
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

}  // namespace tornel::core
