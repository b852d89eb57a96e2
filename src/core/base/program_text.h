// The program text: one contiguous buffer of lines, each ending in CR LF, that a command
// empties and appends to. The window and the CLI take the whole buffer when the command ends.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tornel::core {

class ProgramText {
public:
    using Spill = std::function<void(std::string_view)>;

    // The largest program a command makes. A few source bytes can become many program bytes (a
    // tool line a whole tool change block, a plot point a move), so a foreign or hostile file
    // could otherwise fill memory or the disk; a real board program stays far below this.
    static constexpr std::size_t kSizeLimit = std::size_t{512} << 20;

    void clear() {
        text_.clear();
        lineCount_ = 0;
        spilledBytes_ = 0;
    }

    // Appends one line made of the given pieces, and the line break.
    void addLine(std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces) text_.append(piece);
        text_.append("\r\n", 2);
        ++lineCount_;
        if (spill_ && text_.size() >= spillThreshold_) spillText();
    }
    void addLine(std::string_view line) { addLine({line}); }
    // Appends count lines made up front, each already ending in CR LF: a block that a command
    // writes again and again, such as the descent and retreat of every hole.
    void addLines(std::string_view lines, std::size_t count) {
        text_.append(lines);
        lineCount_ += count;
        if (spill_ && text_.size() >= spillThreshold_) spillText();
    }

    // For a batch run that writes straight to a file: whenever the text grows past the threshold
    // it is handed to spill and the buffer starts afresh, so a huge program never sits in memory.
    // text() then holds only what was not yet handed on; flushSpill() hands that on too.
    void spillTo(Spill spill, std::size_t threshold = std::size_t{1} << 20) {
        spill_ = std::move(spill);
        spillThreshold_ = threshold;
    }
    void flushSpill() {
        if (spill_ && !text_.empty()) spillText();
    }

    const std::string& text() const { return text_; }
    std::size_t lineCount() const { return lineCount_; }
    // Every byte written since the last clear(), handed on or not.
    std::size_t byteCount() const { return spilledBytes_ + text_.size(); }
    // Whether count more lines of bytesPerLine bytes each (CR LF included) keep the program within
    // kSizeLimit; with no lines, whether it is within the limit now.
    bool hasRoomFor(std::size_t count = 0, std::size_t bytesPerLine = 0) const {
        const std::size_t used = byteCount();
        if (used > kSizeLimit) return false;
        return count == 0 || bytesPerLine == 0 || count <= (kSizeLimit - used) / bytesPerLine;
    }
    // Throws CommandError(tooLarge) unless hasRoomFor(count, bytesPerLine). The message names
    // the source: "The drill file makes a program larger than 512 MB".
    void requireRoomFor(std::string_view tooLarge, std::size_t count = 0, std::size_t bytesPerLine = 0) const {
        if (!hasRoomFor(count, bytesPerLine)) throwTooLarge(tooLarge);
    }
    // Makes room for a program of about this size up front. Large programs would otherwise be
    // copied into ever larger buffers, each touched page by page.
    void reserve(std::size_t bytes);

private:
    [[noreturn]] static void throwTooLarge(std::string_view message);

    void spillText() {
        spill_(text_);
        spilledBytes_ += text_.size();
        text_.clear();
    }

    std::string text_;
    std::size_t lineCount_ = 0;
    Spill spill_;
    std::size_t spillThreshold_ = 0;
    std::size_t spilledBytes_ = 0;
};

// Source text made fit to stand inside a program comment: "(" and ")" become "[" and "]", since
// a comment opened or closed inside a comment stops LinuxCNC and Mach3.
std::string commentText(std::string_view text);

}  // namespace tornel::core
