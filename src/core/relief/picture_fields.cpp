/*
 * Turns the bitmap window's field texts into the numbers and texts the picture commands use,
 * throwing CommandError that names the failing field. convertPictureFields reads the four number
 * fields in order, and checkPictureProgramFields adds feed, speed and the engraving threshold.
 * ReliefDepthReader keeps one depth number and caches depths per pixel value until the depth text
 * changes.
 */
#include "relief/picture_fields.h"

#include <charconv>

#include "base/command_error.h"
#include "base/field_text.h"

namespace tornel::core {
namespace {

// A whole number from 0 to 255 between optional blanks; nothing for any other text.
std::optional<std::uint8_t> byteNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // At most three characters after trimming, so " 07 " reads as 7 while "0255" is refused before
    // conversion.
    if (text.empty() || text.size() > 3) return std::nullopt;
    unsigned value = 256;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "1e2" stops at "e" and is refused.
    if (error != std::errc() || end != text.data() + text.size() || value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::optional<std::uint8_t> engravingThreshold(const PictureFields& fields) {
    // Outside Engraving, or with the field left empty, the threshold text is never checked.
    if (fields.mode != PictureMode::Engraving || fields.threshold.empty()) return std::nullopt;
    const std::optional<std::uint8_t> threshold = byteNumber(fields.threshold);
    if (!threshold) {
        std::string message(picture_field::kThreshold);
        message.append(": '").append(fields.threshold).append("' is not a whole number from 0 to 255");
        throw CommandError(std::move(message));
    }
    return threshold;
}

}  // namespace

long double pictureFieldNumber(std::string_view fieldName, std::string_view text) {
    return textToNumber(checkedFieldText(fieldName, text));
}

PictureNumbers convertPictureFields(const PictureFields& fields) {
    PictureNumbers n;
    n.stepX = static_cast<double>(pictureFieldNumber(picture_field::kStepX, fields.stepX));
    n.stepY = static_cast<double>(pictureFieldNumber(picture_field::kStepY, fields.stepY));
    n.depthText = checkedFieldText(picture_field::kDepth, fields.depth);
    n.maxDepth = static_cast<double>(textToNumber(n.depthText));
    n.safeZText = checkedFieldText(picture_field::kSafeZ, fields.safeZ);
    n.safeHeight = static_cast<double>(textToNumber(n.safeZText));
    return n;
}

PictureProgramSettings checkPictureProgramFields(const PictureFields& fields) {
    PictureProgramSettings settings;
    settings.numbers = convertPictureFields(fields);
    settings.feed = checkedFieldText(picture_field::kFeed, fields.feed);
    settings.speed = checkedFieldText(picture_field::kSpeed, fields.speed);
    // Read last, so a bad number, feed or speed field is reported before a bad threshold.
    settings.threshold = engravingThreshold(fields);
    return settings;
}

ReliefDepthReader::ReliefDepthReader(const PictureFields& fields) : fields_(fields), text_(fields.depth) {
    // A depth text that is no number throws here, before any pixel is read.
    m_ = pictureFieldNumber(picture_field::kDepth, text_);
}

void ReliefDepthReader::refresh(const std::string& text) {
    if (text == text_) return;
    // A failure keeps the old text, so the bad one is read (and refused) again.
    const long double m = pictureFieldNumber(picture_field::kDepth, text);
    text_ = text;
    m_ = m;
    // Every cached depth came from the old number, so all 256 must be filled anew.
    known_.fill(false);
}

void ReliefDepthReader::fill(std::uint8_t v) {
    entries_[v].value = reliefDepth(m_, v);
    // The text is made from the rounded value, so both agree.
    entries_[v].text = NumberText(entries_[v].value);
    known_[v] = true;
}

}  // namespace tornel::core
