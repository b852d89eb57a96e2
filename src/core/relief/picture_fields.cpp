#include "relief/picture_fields.h"

namespace tornel::core {

PictureNumbers convertPictureFields(const PictureFields& fields) {
    PictureNumbers n;
    n.stepX = static_cast<double>(textToNumber(fields.stepX));
    n.stepY = static_cast<double>(textToNumber(fields.stepY));
    n.maxDepth = static_cast<double>(textToNumber(fields.depth));
    n.safeHeight = static_cast<double>(textToNumber(fields.safeZ));
    return n;
}

ReliefDepthReader::ReliefDepthReader(const PictureFields& fields) : fields_(fields), text_(fields.depth) {
    m_ = textToNumber(text_);
}

void ReliefDepthReader::refresh(const std::string& text) {
    if (text == text_) return;
    const long double m = textToNumber(text);  // a failure keeps the old text: it is read again
    text_ = text;
    m_ = m;
    known_.fill(false);
}

void ReliefDepthReader::fill(std::uint8_t v) {
    entries_[v].depth = reliefDepth(m_, v);
    entries_[v].text = NumberText(entries_[v].depth);
    known_[v] = true;
}

}  // namespace tornel::core
