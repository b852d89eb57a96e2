#include "relief/picture_program.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/numbers.h"
#include "base/tool_height.h"
#include "machine/machine_dialect.h"
#include "relief/threshold_picture.h"

namespace tornel::core {
namespace {

constexpr char kTooLarge[] = "The picture makes a program larger than 512 MB";

// The scan position and the run's shared state: the working values of the bitmap window, and
// the tool's height as the program has set it.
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
          maximum_(static_cast<long long>(width_) * height_) {}

    // Engraving starts at the safe height over the picture's top left corner: its first row is
    // cut at Y0, where the rows after it are measured from, not wherever the machine stands.
    void engrave() {
        tool_.setBeforeTravel(program_, n_.safeZText);
        program_.addLine("G0 X0 Y0");
        curX_ = 0;
        curY_ = 0;
        for (long long r = 0; r <= height_; ++r) {
            for (long long c = 0; c <= width_; ++c) {
                const int v = engravePixel(c, r);
                if (c < width_ && r < height_ && v != 0 && v != 255) ++greyPixels_;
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

    // The pixels of the picture the engraving read that are neither black nor white.
    long long greyPixels() const { return greyPixels_; }

    void lines() {
        curX_ = 0;
        curY_ = 0;
        for (long long r = 0; r < height_;) {
            for (long long c = 0; c <= width_; ++c) {
                linePoint(c, r, c == 0, c == width_);
                curX_ += n_.stepX;
            }
            nextRow();
            ++r;
            for (long long c = width_; c >= 0; --c) {
                linePoint(c, r, c == width_, c == 0);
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

    // Where the tool stands at or below the work when the scan ends, it is lifted before the
    // spindle stops.
    void liftBeforeEnd() { tool_.liftBeforeEnd(program_, n_.safeZText); }

private:
    // The Engraving pixel steps: a move is written where the value changes, crossing the run
    // that just ended, lowered to the depth for a change to white and lifted for one to black.
    // Gives the pixel's value.
    int engravePixel(long long c, long long r) {
        const int v = picture_.pixelValue(c, r);
        if (v == 255) {
            if (prevPix_ != 255) writeZ("G1 Z", n_.depthText, n_.maxDepth);
            moveWord_ = "G1 X";
        }
        if (v == 0) {
            if (prevPix_ != 0) writeZ("G0 Z", n_.safeZText, n_.safeHeight);
            moveWord_ = "G0 X";
        }
        curX_ = roundToThousandth(curX_);
        if (v != prevPix_) program_.addLine({moveWord_, NumberText(curX_)});
        prevPix_ = v;
        stepPixel();
        return v;
    }

    void rowEnd() {
        writeZ("G0 Z", n_.safeZText, n_.safeHeight);
        program_.addLine({"G0 X", NumberText(curX_), " Y-", NumberText(curY_)});
        step();
    }

    void writeZ(std::string_view word, std::string_view zText, double z) {
        program_.addLine({word, zText});
        tool_.note(z);
    }

    // A point of the Lines path. With compression a point whose pixel value repeats is held
    // back rather than written: the machine goes straight on to the next point written, so
    // only a point inside a level run may be left out. The last point of a run is written
    // before the value changes (the tool stays level along the run, then steps), and the
    // first and last points of a pass are always written, where the path turns.
    void linePoint(long long c, long long r, bool passStart, bool passEnd) {
        const std::uint8_t v = picture_.pixelValue(c, r);
        const ReliefDepthReader::Depth& depth = depths_.read(v);
        curX_ = roundToThousandth(curX_);
        const bool compress = fields_.currentCompression ? fields_.currentCompression() : fields_.compression;
        const bool changed = v != prevPix_;
        prevPix_ = v;
        if (compress && !changed && !passStart && !passEnd) {
            heldPoint_ = HeldPoint{NumberText(curX_), depth};
        } else {
            if (changed && heldPoint_) writePoint("X", heldPoint_->at, heldPoint_->depth);
            heldPoint_.reset();
            writePoint("X", NumberText(curX_), depth);
        }
        stepPixel();
    }

    // A relief point "X…" or "Y-…" with its depth. The first one goes from above the origin
    // down to its depth, a feed move: the point lines carry no G word of their own.
    void writePoint(std::string_view axis, const NumberText& at, const ReliefDepthReader::Depth& depth) {
        std::string_view motion;
        if (!tool_.known()) {
            tool_.setBeforeTravel(program_, n_.safeZText);
            program_.addLine("G0 X0 Y0");
            motion = "G1 ";
        }
        program_.addLine({motion, axis, at, " Z", depth.text});
        tool_.note(depth.value);
    }

    void nextRow() {
        curY_ = roundToThousandth(static_cast<long double>(curY_) + n_.stepY);
        program_.addLine({"G1 Y-", NumberText(curY_)});
        step();
    }

    // A point of a Spiral leg along a row, then the move on by dx.
    void columnPoint(long long c, long long r, double dx) { legPoint(c, r, "X", curX_, dx); }

    // A point of a Spiral leg along a column, then the move on by dy.
    void rowPoint(long long c, long long r, double dy) { legPoint(c, r, "Y-", curY_, dy); }

    // A point of a Spiral leg at the coordinate along the leg, written on the leg's axis, then the
    // move on by step.
    void legPoint(long long c, long long r, std::string_view axis, double& along, double step) {
        const ReliefDepthReader::Depth& depth = depths_.read(picture_.pixelValue(c, r));
        along = roundToThousandth(along);
        writePoint(axis, NumberText(along), depth);
        along += step;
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
    ToolHeight tool_;
    double curX_ = 0;
    double curY_ = 0;
    // Starts as no pixel value at all, so that the first pixel always counts as a change.
    int prevPix_ = -1;
    // Until a black or white pixel has set it, a move is a travel move: the safe choice.
    std::string_view moveWord_ = "G0 X";
    // Compressed Lines: the last point left out, written should the value change after it.
    struct HeldPoint {
        NumberText at;
        ReliefDepthReader::Depth depth;
    };
    std::optional<HeldPoint> heldPoint_;
    long long greyPixels_ = 0;
    long long count_ = 0;
};

void warnOfGreyPixels(long long count, Job& job) {
    if (count == 0) return;
    job.warn("Not two-level: " + std::to_string(count) +
             " pixels are neither black nor white; each continues the cut or travel before it (a threshold "
             "turns the picture into black and white)");
}

}  // namespace

void makePictureProgram(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job) {
    const PictureProgramSettings settings = checkPictureProgramFields(fields);
    std::optional<ThresholdPicture> twoLevel;
    if (settings.threshold) twoLevel.emplace(picture, *settings.threshold);
    PictureScan scan(twoLevel ? static_cast<const PixelSource&>(*twoLevel) : picture, fields, settings.numbers, program,
                     job);
    const long long pixels = static_cast<long long>(picture.width()) * picture.height();
    job.setProgressMax(static_cast<int>(std::min<long long>(pixels, kMaxPicturePixels)));
    job.setProgress(0);
    program.clear();
    // About sixteen bytes a point: one buffer from the start instead of ever larger copies.
    program.reserve(static_cast<std::size_t>(std::min<long long>(
        (static_cast<long long>(picture.width()) + 1) * (picture.height() + 1) * 16, ProgramText::kSizeLimit)));
    const MachineDialect machine(fields.machine);
    machine.writeOpening(program);
    program.addLine("G90");
    program.addLine({"M3 S", settings.speed});
    program.addLine({"G1 F", settings.feed});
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
    scan.liftBeforeEnd();
    program.addLine("M5");
    machine.writeEnd(program);
    job.setProgress(0);
    warnOfGreyPixels(scan.greyPixels(), job);
}

}  // namespace tornel::core
