#include "files/program_file.h"

namespace tornel::core {

std::string programFileBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16 + 2);
    const std::size_t n = text.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') continue;
        bytes.append(text.substr(start, i - start));
        bytes.append("\r\n", 2);
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) {
        bytes.append(text.substr(start));
        bytes.append("\r\n", 2);
    }
    return bytes;
}

std::string tapFileName(std::string_view chosenName) {
    constexpr std::string_view extension = ".tap";
    bool hasExtension = chosenName.size() >= extension.size();
    for (std::size_t i = 0; hasExtension && i < extension.size(); ++i) {
        char c = chosenName[chosenName.size() - extension.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        hasExtension = c == extension[i];
    }
    std::string name(chosenName);
    if (!hasExtension) name.append(extension);
    return name;
}

std::string saveProposal(std::string_view openFileName) {
    std::size_t slash = openFileName.find_last_of('/');
    std::string_view namePart = slash == std::string_view::npos ? openFileName : openFileName.substr(slash + 1);
    return std::string(namePart) + "_gcode";
}

}  // namespace tornel::core
