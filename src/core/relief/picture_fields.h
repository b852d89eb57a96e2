// What the picture commands take from the bitmap window: the texts of its fields and its choices,
// and the values that the commands share (relief depth, the depth read anew at every pixel).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/machine_kind.h"
#include "base/numbers.h"

namespace tornel::core {

enum class PictureMode { Engraving, Lines, Spiral };

// The bitmap window's fields as texts, with the window's initial values.
struct PictureFields {
    std::string stepX = "0.1";    // edt3, millimetres per pixel column
    std::string stepY = "0.1";    // edt4, millimetres per pixel row
    std::string depth = "1";      // edt5, maximum relief depth or engraving depth
    std::string safeZ = "5";      // edt8
    std::string feed = "800";     // edt6, copied into the program as typed
    std::string speed = "18000";  // edt7, copied into the program as typed
    // Engraving only: pixels darker than this whole number (0 to 255) become black, the others
    // white. Empty: the picture's own values.
    std::string threshold;
    PictureMode mode = PictureMode::Lines;
    bool compression = false;                  // chk1
    MachineKind machine = MachineKind::Mach3;  // Setup: the controller the program is for
    // The depth field's text as it stands now. The 3D paths and the exports read it at every
    // pixel, so an edit during a run takes effect from the next pixel; when empty, depth holds.
    std::function<std::string()> currentDepth;
    // The compression box as it stands now, read at every point of the Lines path; when empty,
    // compression holds.
    std::function<bool()> currentCompression;
};

// The names of the fields as the bitmap window labels them; an error about a typed value
// begins with the name of its field.
namespace picture_field {
inline constexpr std::string_view kStepX = "Step on X Axis";
inline constexpr std::string_view kStepY = "Step on Y Axis";
inline constexpr std::string_view kDepth = "Max depth";
inline constexpr std::string_view kSafeZ = "Safe Z";
inline constexpr std::string_view kFeed = "G1 Feedrate";
inline constexpr std::string_view kSpeed = "Spindle speed";
inline constexpr std::string_view kThreshold = "Threshold";
}  // namespace picture_field

// The number a step, depth or safe height field holds: a plain decimal, with a point or a
// comma. Throws CommandError naming the field ("Safe Z: 'abc' is not a valid floating point
// value") for any other text.
long double pictureFieldNumber(std::string_view fieldName, std::string_view text);

// The fields converted at the start of a command, in the window's order.
struct PictureNumbers {
    double stepX = 0;
    double stepY = 0;
    double maxDepth = 0;
    double safeHeight = 0;
    // The depth and safe height as a program writes them: as typed, a comma given as a point.
    std::string depthText;
    std::string safeZText;
};

// Converts stepX, stepY, depth and safeZ in this order. Throws CommandError naming the first
// one that is no number.
PictureNumbers convertPictureFields(const PictureFields& fields);

// What a G-code program takes beyond the numbers: the feed and speed texts as they are written,
// and the engraving threshold.
struct PictureProgramSettings {
    PictureNumbers numbers;
    std::string feed;
    std::string speed;
    std::optional<std::uint8_t> threshold;  // read in Engraving only
};

// Converts the fields as convertPictureFields does, then checks the feed and the speed and, in
// Engraving, reads the threshold; throws CommandError naming the first bad field. Nothing is
// made before every field has passed.
PictureProgramSettings checkPictureProgramFields(const PictureFields& fields);

// The relief depth of pixel value v under the depth number m: m / 100 * v / 2.55 in extended
// precision, in that order, rounded to thousandths with halves to even.
inline double reliefDepth(long double m, std::uint8_t v) {
    constexpr long double k255 = 2.55L;
    return roundToThousandth(m / 100 * v / k255);
}

// The relief depth of each pixel read, with the depth field's text read anew every time. A text
// that stays the same is converted once, and its 256 depths and their texts are kept until it
// changes.
class ReliefDepthReader {
public:
    struct Depth {
        double value = 0;
        NumberText text{0.0};
    };

    explicit ReliefDepthReader(const PictureFields& fields);

    // The depth of pixel value v, read once per pixel. Throws CommandError when the depth text
    // is no number at this read.
    const Depth& read(std::uint8_t v) {
        if (fields_.currentDepth) refresh(fields_.currentDepth());
        if (!known_[v]) fill(v);
        return entries_[v];
    }
    const NumberText& depthText(std::uint8_t v) { return read(v).text; }

private:
    void refresh(const std::string& text);
    void fill(std::uint8_t v);

    const PictureFields& fields_;
    std::string text_;
    long double m_ = 0;
    std::array<bool, 256> known_{};
    std::array<Depth, 256> entries_{};
};

}  // namespace tornel::core
