#include "relief/picture_program.h"

#include <algorithm>
#include <string>

#include "gcode/numbers.h"

namespace tornel::core {
namespace {

constexpr char kTooLarge[] = "The picture makes a program larger than 512 MB";

// The scan position and the run's shared state: the working values of the bitmap window.
class PictureScan {
public:
    PictureScan(const PixelSource& picture, const PictureFields& fields, const PictureNumbers& numbers,
                ProgramText& program, Job& job)
        : picture_(picture),
          fields_(fields),
          n_(numbers),
          program_(program),
          job_(job),
          depths_(fields),
          width_(picture.width()),
          height_(picture.height()),
          maximum_(static_cast<long long>(width_) * height_),
          maxDepthText_(numbers.maxDepth),
          safeHeightText_(numbers.safeHeight) {}

    void engrave() {
        curX_ = 0;
        curY_ = 0;
        for (long long r = 0; r <= height_; ++r) {
            for (long long c = 0; c <= width_; ++c) {
                engravePixel(c, r);
                curX_ += n_.stepX;
            }
            curY_ = roundToThousandth(static_cast<long double>(curY_) + n_.stepY);
            rowEnd();
            for (long long c = width_; c >= 0; --c) {
                engravePixel(c, r);
                curX_ -= n_.stepX;
            }
            curX_ = 0;
            curY_ = roundToThousandth(static_cast<long double>(curY_) + n_.stepY);
            rowEnd();
        }
    }

    void lines() {
        curX_ = 0;
        curY_ = 0;
        for (long long r = 0; r < height_;) {
            for (long long c = 0; c <= width_; ++c) {
                linePoint(c, r);
                curX_ += n_.stepX;
            }
            nextRow();
            ++r;
            for (long long c = width_; c >= 0; --c) {
                linePoint(c, r);
                curX_ -= n_.stepX;
            }
            curX_ = 0;
            nextRow();
            ++r;
        }
    }

    void spiral() {
        curX_ = 0;
        curY_ = 0;
        long long c = 0;
        long long r = 0;
        long long n = width_;
        long long h = height_;
        while (n > 0 && h > 0) {
            for (long long i = 0; i < n + 1; ++i) columnPoint(c++, r, n_.stepX);
            --n;
            for (long long i = 0; i < h + 1; ++i) rowPoint(c, r++, n_.stepY);
            --h;
            for (long long i = 0; i < n + 1; ++i) columnPoint(c--, r, -n_.stepX);
            --n;
            for (long long i = 0; i < h + 1; ++i) rowPoint(c, r--, -n_.stepY);
            --h;
        }
    }

private:
    // The Engraving pixel steps: a move is written where the value changes, crossing the run
    // that just ended, lowered to the depth for a change to white and lifted for one to black.
    void engravePixel(long long c, long long r) {
        const int v = picture_.pixelValue(c, r);
        if (v == 255) {
            if (prevPix_ != 255) program_.addLine({"G1 Z", maxDepthText_});
            moveWord_ = "G1 X";
        }
        if (v == 0) {
            if (prevPix_ != 0) program_.addLine({"G0 Z", safeHeightText_});
            moveWord_ = "G0 X";
        }
        curX_ = roundToThousandth(curX_);
        if (v != prevPix_) program_.addLine({moveWord_, NumberText(curX_)});
        prevPix_ = v;
        stepPixel();
    }

    void rowEnd() {
        program_.addLine({"G0 Z", safeHeightText_});
        program_.addLine({"G0 X", NumberText(curX_), " Y-", NumberText(curY_)});
        step();
    }

    void linePoint(long long c, long long r) {
        const std::uint8_t v = picture_.pixelValue(c, r);
        const NumberText& z = depths_.depthText(v);
        curX_ = roundToThousandth(curX_);
        const bool compress = fields_.currentCompression ? fields_.currentCompression() : fields_.compression;
        if (!compress || v != prevPix_) program_.addLine({"X", NumberText(curX_), " Z", z});
        prevPix_ = v;
        stepPixel();
    }

    void nextRow() {
        curY_ = roundToThousandth(static_cast<long double>(curY_) + n_.stepY);
        program_.addLine({"G1 Y-", NumberText(curY_)});
        step();
    }

    // A point of a Spiral leg along a row, then the move on by dx.
    void columnPoint(long long c, long long r, double dx) {
        const NumberText& z = depths_.depthText(picture_.pixelValue(c, r));
        curX_ = roundToThousandth(curX_);
        program_.addLine({"X", NumberText(curX_), " Z", z});
        curX_ += dx;
        stepPixel();
    }

    // A point of a Spiral leg along a column, then the move on by dy.
    void rowPoint(long long c, long long r, double dy) {
        const NumberText& z = depths_.depthText(picture_.pixelValue(c, r));
        curY_ = roundToThousandth(curY_);
        program_.addLine({"Y-", NumberText(curY_), " Z", z});
        curY_ += dy;
        stepPixel();
    }

    void stepPixel() {
        step();
        job_.yield();
    }

    void step() {
        ++count_;
        job_.setProgress(static_cast<int>(std::min(count_, maximum_)));
        if ((count_ & 0xFFF) == 0) program_.requireRoomFor(kTooLarge);
    }

    const PixelSource& picture_;
    const PictureFields& fields_;
    const PictureNumbers& n_;
    ProgramText& program_;
    Job& job_;
    ReliefDepthReader depths_;
    const long long width_;
    const long long height_;
    const long long maximum_;
    const NumberText maxDepthText_;
    const NumberText safeHeightText_;
    double curX_ = 0;
    double curY_ = 0;
    // Starts as no pixel value at all, so that the first pixel always counts as a change.
    int prevPix_ = -1;
    // Until a black or white pixel has set it, a move is a travel move: the safe choice.
    std::string_view moveWord_ = "G0 X";
    long long count_ = 0;
};

}  // namespace

void makePictureProgram(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job) {
    const PictureNumbers numbers = convertPictureFields(fields);
    PictureScan scan(picture, fields, numbers, program, job);
    const long long pixels = static_cast<long long>(picture.width()) * picture.height();
    job.setProgressMax(static_cast<int>(std::min<long long>(pixels, kMaxPicturePixels)));
    job.setProgress(0);
    program.clear();
    // About sixteen bytes a point: one buffer from the start instead of ever larger copies.
    program.reserve(static_cast<std::size_t>(std::min<long long>(
        (static_cast<long long>(picture.width()) + 1) * (picture.height() + 1) * 16, ProgramText::kSizeLimit)));
    program.addLine("%");
    program.addLine("G90");
    program.addLine({"M3 S", fields.speed});
    program.addLine({"G1 F", fields.feed});
    switch (fields.mode) {
    case PictureMode::Engraving:
        scan.engrave();
        break;
    case PictureMode::Lines:
        scan.lines();
        break;
    case PictureMode::Spiral:
        scan.spiral();
        break;
    }
    program.requireRoomFor(kTooLarge);
    program.addLine("M5");
    program.addLine("M30");
    job.setProgress(0);
}

}  // namespace tornel::core
