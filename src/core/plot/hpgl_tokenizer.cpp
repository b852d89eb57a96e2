#include "plot/hpgl_tokenizer.h"

#include <cstddef>
#include <cstdint>

#include "base/command_error.h"
#include "base/number_scan.h"
#include "base/numbers.h"

namespace tornel::core {
namespace {

constexpr char kEscape = '\x1b';

bool isLetter(char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
char upper(char c) { return static_cast<char>(c & ~0x20); }
bool isDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }
bool isSeparator(char c) { return c == ',' || c == ' ' || c == '\t'; }
// Line breaks never reach the tokenizer; other control characters are as good as absent.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 && c != kEscape && c != '\t'; }

constexpr double kDoublePowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The ESC . commands that carry parameters up to a ":".
bool escapeHasParameters(char command) {
    switch (command) {
    case '@':
    case 'H':
    case 'I':
    case 'M':
    case 'N':
    case 'T':
        return true;
    default:
        return false;
    }
}

// A sign, digits and at most one point with a digit somewhere: what HPGL writes for a number.
bool isHpglNumber(std::string_view text) {
    std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            digits = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

bool readNumber(std::string_view text, double& value) {
    if (!isHpglNumber(text)) return false;
    PlainDecimal decimal;
    if (readPlainDecimal<19>(text, decimal) && decimal.numberEnd == text.size()) {
        value = static_cast<double>(decimal.value());
        return true;
    }
    long double number = 0;
    if (!tryTextToNumber(text, number)) return false;
    value = static_cast<double>(number);
    return value - value == 0;  // finite
}

// Reads the plain number at `at` ("-12.5," "300;") to its separator, which it passes over (a ";"
// it leaves), into value; false, with nothing read, for anything else. Only a number whose end is
// seen in this line, at a separator or ";", of up to 15 digits: the general reading takes the rest.
bool readPlainNumber(const char*& at, const char* end, double& value) {
    const char* p = at;
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t mantissa = 0;
    const char* const wholeStart = p;
    for (; p < end && isDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    std::ptrdiff_t digits = p - wholeStart;
    std::ptrdiff_t fractionDigits = 0;
    if (p < end && *p == '.') {
        const char* const fractionStart = ++p;
        for (; p < end && isDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        fractionDigits = p - fractionStart;
        digits += fractionDigits;
    }
    if (p == end || digits == 0 || digits > 15 || (*p != ',' && *p != ';' && *p != ' ')) return false;
    // Up to 15 digits and the power of ten are exact doubles: one division rounds the value.
    value = static_cast<double>(mantissa);
    if (fractionDigits > 0) value /= kDoublePowersOfTen[static_cast<std::size_t>(fractionDigits)];
    if (negative) value = -value;
    at = *p == ';' ? p : p + 1;  // the ";" ends the instruction as any other
    return true;
}

}  // namespace

void HpglTokenizer::readLine(std::string_view line) {
    const char* p = line.data();
    const char* const end = p + line.size();
    while (p < end) {
        // Most of a large plot is mnemonics, plain numbers and the ";" after them: those are read
        // here as take() would read them, a character at a time, but without its detours.
        if (state_ == State::parameters) {
            if (*p == ';') {
                ++p;
                endInstruction();
                state_ = State::between;
                continue;
            }
            double value = 0;
            if (number_.empty() && readPlainNumber(p, end, value)) {
                current_.parameters.push_back(value);
                continue;
            }
        } else if (state_ == State::between && end - p >= 2 && isLetter(p[0]) && isLetter(p[1])) {
            startMnemonic(p[0], p[1]);
            p += 2;
            continue;
        }
        take(*p++);
    }
}

void HpglTokenizer::finish() {
    if (state_ == State::letterInParameters) {
        number_.push_back(pendingLetter_);
        state_ = State::parameters;
    }
    if (inInstruction_) endInstruction();
    state_ = State::between;
}

void HpglTokenizer::take(char c) {
    if (isControl(c) && state_ != State::labelText && state_ != State::terminatorCharacter) return;
    switch (state_) {
    case State::between:
        if (isLetter(c)) {
            firstLetter_ = c;
            state_ = State::firstLetter;
        } else if (c == kEscape) {
            beforeEscape_ = state_;
            state_ = State::escape;
        } else if (c != ';' && !isSeparator(c)) {
            ++strayBytes_;
        }
        return;
    case State::firstLetter:
        if (isLetter(c)) {
            startMnemonic(firstLetter_, c);
            return;
        }
        // A lone letter is no instruction.
        ++strayBytes_;
        state_ = State::between;
        take(c);
        return;
    case State::parameters:
        if (isDigit(c) || c == '.') {
            number_.push_back(c);
        } else if (c == '+' || c == '-') {
            endNumber();
            number_.push_back(c);
        } else if (isSeparator(c)) {
            endNumber();
        } else if (c == ';') {
            endInstruction();
            state_ = State::between;
        } else if (isLetter(c)) {
            pendingLetter_ = c;
            state_ = State::letterInParameters;
        } else if (c == '"') {
            endNumber();
            state_ = State::quoted;
        } else if (c == kEscape) {
            endNumber();
            beforeEscape_ = state_;
            state_ = State::escape;
        } else {
            number_.push_back(c);  // no number holds it: refused where the number ends
        }
        return;
    case State::letterInParameters:
        if (isLetter(c)) {
            // The next mnemonic, glued to the parameters before it.
            endInstruction();
            startMnemonic(pendingLetter_, c);
            return;
        }
        number_.push_back(pendingLetter_);
        state_ = State::parameters;
        take(c);
        return;
    case State::labelText:
        if (c == labelTerminator_) {
            endInstruction();
            state_ = State::between;
        }
        return;
    case State::terminatorCharacter:
        // "DT;" restores the ETX; "DT*;" or "DT*,1;" makes "*" the terminator.
        labelTerminator_ = c == ';' ? '\x03' : c;
        state_ = c == ';' ? State::between : State::encoded;
        if (c == ';') endInstruction();
        return;
    case State::symbolCharacter:
        state_ = c == ';' ? State::between : State::encoded;
        if (c == ';') endInstruction();
        return;
    case State::encoded:
        if (c == ';') {
            endInstruction();
            state_ = State::between;
        }
        return;
    case State::quoted:
        if (c == '"') state_ = State::parameters;
        return;
    case State::escape:
        state_ = c == '.' ? State::escapeCommand : c == '%' ? State::escapePercent : beforeEscape_;
        return;
    case State::escapeCommand:
        state_ = escapeHasParameters(c) ? State::escapeParameters : beforeEscape_;
        return;
    case State::escapeParameters:
        // Digits and ";" up to the ":"; a letter means the ":" was left out.
        if (c == ':') {
            state_ = beforeEscape_;
        } else if (isLetter(c)) {
            state_ = beforeEscape_;
            take(c);
        }
        return;
    case State::escapePercent:
        // "ESC %-1B", "ESC %0A": a number and the letter that ends it.
        if (isLetter(c)) state_ = beforeEscape_;
        return;
    }
}

void HpglTokenizer::startMnemonic(char first, char second) {
    current_.mnemonic[0] = upper(first);
    current_.mnemonic[1] = upper(second);
    current_.parameters.clear();
    inInstruction_ = true;
    state_ = stateAfterMnemonic(current_.mnemonic[0], current_.mnemonic[1]);
}

// Where the instruction's text goes after its mnemonic (upper case): a label, a buffered label
// and a text for the front panel run to the label terminator, DT and SM take a character, PE an
// encoded polyline; every other instruction takes numbers.
HpglTokenizer::State HpglTokenizer::stateAfterMnemonic(char first, char second) {
    switch (first << 8 | second) {
    case 'L' << 8 | 'B':
    case 'B' << 8 | 'L':
    case 'W' << 8 | 'D':
        return State::labelText;
    case 'D' << 8 | 'T':
        return State::terminatorCharacter;
    case 'S' << 8 | 'M':
        return State::symbolCharacter;
    case 'P' << 8 | 'E':
        return State::encoded;
    default:
        return State::parameters;
    }
}

void HpglTokenizer::endNumber() {
    if (number_.empty()) return;
    double value = 0;
    if (!readNumber(number_, value)) refuseNumber();
    current_.parameters.push_back(value);
    number_.clear();
}

void HpglTokenizer::endInstruction() {
    if (!number_.empty()) endNumber();
    inInstruction_ = false;
    handler_.instruction(current_);
}

void HpglTokenizer::refuseNumber() const {
    throw CommandError(std::string(current_.name()) + ": '" + number_ + "' is not a valid floating point value");
}

}  // namespace tornel::core
