#include "relief/relief_export.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/command_error.h"
#include "base/numbers.h"

namespace tornel::core {
namespace {

constexpr char kTooLarge[] = "The picture makes a surface larger than 512 MB";

// A cell's lines gathered in one buffer and appended at once: fourteen lines a cell, millions
// of cells.
class CellText {
public:
    void put(std::string_view piece) {
        std::memcpy(end_, piece.data(), piece.size());
        end_ += piece.size();
    }
    void put(const NumberText& number) { end_ = number.copyTo(end_); }
    void endLine() {
        put("\r\n");
        ++lines_;
    }
    // Whole lines, each with its line break.
    void putLines(std::string_view lines, std::size_t count) {
        put(lines);
        lines_ += count;
    }
    void appendTo(ProgramText& program) {
        program.addLines({buffer_, static_cast<std::size_t>(end_ - buffer_)}, lines_);
        end_ = buffer_;
        lines_ = 0;
    }

private:
    // Two triangles: 2 x (3 vertex lines of at most 80 bytes and 4 short lines).
    char buffer_[1024];
    char* end_ = buffer_;
    std::size_t lines_ = 0;
};

struct Vertex {
    const NumberText* x;
    const NumberText* y;
    const NumberText* z;
};

enum class ExportForm { Stl, Points };

class ReliefExport {
public:
    ReliefExport(const PixelSource& picture, const PictureFields& fields, const PictureNumbers& numbers,
                 ProgramText& program, Job& job, ExportForm form)
        : picture_(picture), n_(numbers), program_(program), job_(job), depths_(fields), form_(form) {}

    void run() {
        const long long width = picture_.width();
        const long long height = picture_.height();
        const long long maximum = width * height;
        double curX = 0;
        double curY = 0;
        long long count = 0;
        auto step = [&] {
            ++count;
            job_.setProgress(static_cast<int>(std::min(count, maximum)));
        };
        for (long long i = 0; i < height - 1; ++i) {
            const NumberText y0(curY);
            const NumberText y1(static_cast<double>(static_cast<long double>(curY) + n_.stepY));
            for (long long j = 0; j < width; ++j) {
                // Every read rounds CurX again; it is already a multiple of a thousandth after the first.
                curX = roundToThousandth(curX);
                const NumberText x0(curX);
                const NumberText x1(static_cast<double>(static_cast<long double>(curX) + n_.stepX));
                // The reads in their order, each converting the depth text anew: (j, i), (j, i + 1),
                // (j + 1, i + 1) for the first triangle, (j, i), (j + 1, i), (j + 1, i + 1) for the second.
                const NumberText z00a = depth(j, i);
                const NumberText z01 = depth(j, i + 1);
                const NumberText z11a = depth(j + 1, i + 1);
                writeTriangle({&x0, &y0, &z00a}, {&x1, &y1, &z11a}, {&x0, &y1, &z01});
                const NumberText z00b = depth(j, i);
                const NumberText z10 = depth(j + 1, i);
                const NumberText z11b = depth(j + 1, i + 1);
                writeTriangle({&x0, &y0, &z00b}, {&x1, &y0, &z10}, {&x1, &y1, &z11b});
                cell_.appendTo(program_);
                curX = static_cast<double>(static_cast<long double>(curX) + n_.stepX);
                step();
                job_.yield();
            }
            program_.requireRoomFor(kTooLarge);
            curX = 0;
            curY = roundToThousandth(static_cast<long double>(curY) + n_.stepY);
            step();
        }
    }

private:
    NumberText depth(long long c, long long r) { return depths_.depthText(picture_.pixelValue(c, r)); }

    void writeTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
        if (form_ == ExportForm::Stl) {
            cell_.putLines("facet normal 0 0 0\r\nouter loop\r\n", 2);
            for (const Vertex* v : {&a, &b, &c}) {
                cell_.put("vertex ");
                writePoint(*v);
            }
            cell_.putLines("endloop\r\nendfacet\r\n", 2);
        } else {
            for (const Vertex* v : {&a, &b, &c}) writePoint(*v);
        }
    }
    void writePoint(const Vertex& v) {
        cell_.put(*v.x);
        cell_.put(" ");
        cell_.put(*v.y);
        cell_.put(" ");
        cell_.put(*v.z);
        cell_.endLine();
    }

    const PixelSource& picture_;
    const PictureNumbers& n_;
    ProgramText& program_;
    Job& job_;
    ReliefDepthReader depths_;
    ExportForm form_;
    CellText cell_;
};

void makeExport(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job,
                ExportForm form) {
    const PictureNumbers numbers = convertPictureFields(fields);
    const long long width = picture.width();
    const long long height = picture.height();
    const long long cells = height > 1 ? width * (height - 1) : 0;
    // A cell takes at least 174 bytes of STL text (42 of points): a surface that cannot fit is
    // refused before the program text is emptied.
    if (cells > static_cast<long long>(ProgramText::kSizeLimit / (form == ExportForm::Stl ? 174 : 42)))
        throw CommandError(kTooLarge);
    ReliefExport relief(picture, fields, numbers, program, job, form);
    job.setProgressMax(static_cast<int>(std::min(width * height, kMaxPicturePixels)));
    job.setProgress(0);
    program.clear();
    program.reserve(static_cast<std::size_t>(
        std::min<long long>(cells * (form == ExportForm::Stl ? 300 : 120), ProgramText::kSizeLimit)));
    if (form == ExportForm::Stl)
        program.addLine("solid ascii");
    else
        program.addLine(std::to_string(width * height / 3));
    relief.run();
    if (form == ExportForm::Stl) program.addLine("endsolid");
}

}  // namespace

void makeReliefStl(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job) {
    makeExport(picture, fields, program, job, ExportForm::Stl);
}

void makeReliefPoints(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job) {
    makeExport(picture, fields, program, job, ExportForm::Points);
}

}  // namespace tornel::core
