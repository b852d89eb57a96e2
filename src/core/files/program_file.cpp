/*
 * Gives the bytes and the name of a saved program file. programFileBytes runs the whole text
 * through one LineEndRewriter, whose afterCr_ flag lasts between rewrite calls, so a CR LF split
 * across pieces counts as one line end. savedFileName adds the save dialog's extension when the
 * name lacks it in any case, and saveProposal builds the default name after an open.
 */
#include "files/program_file.h"

namespace tornel::core {

std::string programFileBytes(std::string_view text, std::string_view lineEnd) {
    std::string bytes = LineEndRewriter(lineEnd).rewrite(text);
    // Empty text stays empty, and a text ending in CR or LF already got its line end from rewrite:
    // "G0\nG1" with CR LF gives "G0\r\nG1\r\n".
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') bytes.append(lineEnd);
    return bytes;
}

std::string LineEndRewriter::rewrite(std::string_view piece) {
    std::string bytes;
    bytes.reserve(piece.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c != '\r' && c != '\n') {
            afterCr_ = false;
            continue;
        }
        // The bytes since the last break go in one append, not byte by byte.
        bytes.append(piece.substr(start, i - start));
        start = i + 1;
        // The LF of a CR LF: its line end was written at the CR.
        if (c == '\n' && afterCr_) {
            afterCr_ = false;
            continue;
        }
        bytes.append(lineEnd_);
        afterCr_ = c == '\r';
    }
    bytes.append(piece.substr(start));
    return bytes;
}

namespace {

bool endsWithIgnoringCase(std::string_view name, std::string_view lowerSuffix) {
    if (name.size() < lowerSuffix.size()) return false;
    const std::string_view end = name.substr(name.size() - lowerSuffix.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = end[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerSuffix[i]) return false;
    }
    return true;
}

}  // namespace

std::string savedFileName(std::string_view chosenName, std::string_view filterPattern) {
    std::string name(chosenName);
    if (!filterPattern.starts_with("*.")) return name;
    std::string extension(filterPattern.substr(1));
    // "*.tap" gives ".tap"; "*." leaves "." and "*.t?p" holds a wildcard, so both keep the name.
    if (extension.size() < 2 || extension.find_first_of("*?;[ ") != std::string::npos) return name;
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!endsWithIgnoringCase(chosenName, extension)) name.append(extension);
    return name;
}

bool holdsStl(std::string_view text) { return text.starts_with("solid ascii\r\n"); }

std::string saveProposal(std::string_view openFileName) {
    // Only '/' separates folders here.
    std::size_t slash = openFileName.find_last_of('/');
    std::string_view namePart = slash == std::string_view::npos ? openFileName : openFileName.substr(slash + 1);
    return std::string(namePart) + "_gcode";
}

}  // namespace tornel::core
