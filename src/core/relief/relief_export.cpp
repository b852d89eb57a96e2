#include "relief/relief_export.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "base/command_error.h"
#include "base/numbers.h"
#include "relief/relief_solid.h"
#include "relief/relief_surface.h"
#include "relief/stl_facets.h"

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

// The surface's cells as lines of the program text: STL facets or plain points.
class ProgramTextFacets {
public:
    ProgramTextFacets(ProgramText& program, ExportForm form) : program_(program), form_(form) {}

    void cell(const SurfaceCell& c) {
        const NumberText x0(c.x0);
        const NumberText x1(c.x1);
        if (c.y0 != rowY_) {
            rowY_ = c.y0;
            y0_ = NumberText(c.y0);
            y1_ = NumberText(c.y1);
        }
        const NumberText& y0 = y0_;
        const NumberText& y1 = y1_;
        writeTriangle({&x0, &y0, &c.z00a.text}, {&x1, &y1, &c.z11a.text}, {&x0, &y1, &c.z01.text});
        writeTriangle({&x0, &y0, &c.z00b.text}, {&x1, &y0, &c.z10.text}, {&x1, &y1, &c.z11b.text});
        cell_.appendTo(program_);
    }
    void endRow() { program_.requireRoomFor(kTooLarge); }

private:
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

    ProgramText& program_;
    ExportForm form_;
    CellText cell_;
    // The texts of the row's edges, made once a row.
    double rowY_ = std::numeric_limits<double>::quiet_NaN();
    NumberText y0_{0.0};
    NumberText y1_{0.0};
};

// The surface's cells as facets of an STL file, each turned up.
class FileFacets {
public:
    explicit FileFacets(StlFacets& facets) : facets_(facets) {}

    void cell(const SurfaceCell& c) {
        facets_.facet({c.x0, c.y0, c.z00a.value}, {c.x1, c.y1, c.z11a.value}, {c.x0, c.y1, c.z01.value});
        facets_.facet({c.x0, c.y0, c.z00b.value}, {c.x1, c.y0, c.z10.value}, {c.x1, c.y1, c.z11b.value});
    }
    void endRow() {}

private:
    StlFacets& facets_;
};

// Whether the program text is kept whole (the window, the CLI's standard output), so that room
// for all of it is made up front, or handed on piece by piece, so that it is not.
enum class TextKept { Whole, InPieces };

void makeExport(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job,
                ExportForm form, TextKept kept = TextKept::Whole) {
    const PictureNumbers numbers = convertPictureFields(fields);
    const long long width = picture.width();
    const long long height = picture.height();
    const long long cells = height > 1 ? width * (height - 1) : 0;
    // A cell takes at least 174 bytes of STL text (42 of points): a surface that cannot fit is
    // refused before the program text is emptied.
    if (cells > static_cast<long long>(ProgramText::kSizeLimit / (form == ExportForm::Stl ? 174 : 42)))
        throw CommandError(kTooLarge);
    ReliefDepthReader depths(fields);
    const SurfaceGrid grid = surfaceGrid(numbers, picture.width(), picture.height());
    ProgramTextFacets facets(program, form);
    job.setProgressMax(static_cast<int>(std::min(width * height, kMaxPicturePixels)));
    job.setProgress(0);
    program.clear();
    if (kept == TextKept::Whole)
        program.reserve(static_cast<std::size_t>(
            std::min<long long>(cells * (form == ExportForm::Stl ? 300 : 120), ProgramText::kSizeLimit)));
    if (form == ExportForm::Stl)
        program.addLine("solid ascii");
    else
        program.addLine(std::to_string(width * height / 3));
    walkSurface(picture, grid, depths, facets, job);
    if (form == ExportForm::Stl) program.addLine("endsolid");
}

// A solid reads the depth field once: a depth edited during the run would tear its surface
// apart from its walls.
PictureFields fixedDepth(const PictureFields& fields) {
    PictureFields fixed = fields;
    if (fixed.currentDepth) fixed.depth = fixed.currentDepth();
    fixed.currentDepth = nullptr;
    return fixed;
}

// The solid or binary forms: the surface through FileFacets, then a solid's sides.
void writeStlFile(const PixelSource& picture, const PictureFields& given, const StlForm& form,
                  const std::function<void(std::string_view)>& write, Job& job) {
    const PictureFields fields = form.solid ? fixedDepth(given) : given;
    const PictureNumbers numbers = convertPictureFields(fields);
    ReliefDepthReader depths(fields);
    const SurfaceGrid grid = surfaceGrid(numbers, picture.width(), picture.height());
    if (form.solid) requireClosableSurface(grid, picture.width(), picture.height(), form.baseMillimetres);
    const long long count = reliefStlFacetCount(picture.width(), picture.height(), form);
    // Beyond the pictures the commands take, but a count the header cannot hold would make the
    // file unreadable.
    if (form.binary && count > std::numeric_limits<std::uint32_t>::max())
        throw CommandError("The picture makes more facets than a binary STL file can count");
    const double bottomZ = form.solid ? deepestDepth(picture, depths) - form.baseMillimetres : 0;

    std::unique_ptr<StlFacets> file;
    if (form.binary)
        file = std::make_unique<BinaryStlFacets>(write, static_cast<std::uint32_t>(count));
    else
        file = std::make_unique<AsciiStlFacets>(write);
    job.setProgressMax(
        static_cast<int>(std::min<long long>(1LL * picture.width() * picture.height(), kMaxPicturePixels)));
    job.setProgress(0);
    FileFacets surface(*file);
    walkSurface(picture, grid, depths, surface, job);
    if (form.solid) writeSolidSides(picture, grid, depths, bottomZ, *file, job);
    file->finish();
}

}  // namespace

void makeReliefStl(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job) {
    makeExport(picture, fields, program, job, ExportForm::Stl);
}

void makeReliefPoints(const PixelSource& picture, const PictureFields& fields, ProgramText& program, Job& job) {
    makeExport(picture, fields, program, job, ExportForm::Points);
}

void writeReliefStl(const PixelSource& picture, const PictureFields& fields, const StlForm& form,
                    const std::function<void(std::string_view)>& write, Job& job) {
    if (form.solid || form.binary) {
        writeStlFile(picture, fields, form, write, job);
        return;
    }
    ProgramText text;
    text.spillTo(write, std::size_t{64} << 10);
    makeExport(picture, fields, text, job, ExportForm::Stl, TextKept::InPieces);
    text.flushSpill();
}

long long reliefStlFacetCount(int width, int height, const StlForm& form) {
    if (width < 1 || height < 2) return 0;
    const long long w = width;
    const long long h = height;
    const long long surface = 2 * w * (h - 1);
    // Two facets per wall under each of the 2 x (w + h - 1) edge segments, and a bottom polygon
    // of as many corners in two fewer triangles.
    return form.solid ? surface + 6 * (w + h) - 8 : surface;
}

}  // namespace tornel::core
