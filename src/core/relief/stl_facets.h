// STL files written facet by facet: the binary form (an 80-byte header, the facet count, 50
// bytes per facet) and the ASCII form with each facet's normal, both handed to the caller's
// write in pieces of about 64 kB so that no file stands whole in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/numbers.h"

namespace tornel::core {

struct StlPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// The unit normal of the triangle a, b, c by the right-hand rule (counter-clockwise seen from
// the side it points to); zero for a triangle without area.
StlPoint facetNormal(const StlPoint& a, const StlPoint& b, const StlPoint& c);

class StlFacets {
public:
    using Write = std::function<void(std::string_view)>;

    explicit StlFacets(Write write) : write_(std::move(write)) {}
    virtual ~StlFacets() = default;
    StlFacets(const StlFacets&) = delete;
    StlFacets& operator=(const StlFacets&) = delete;

    // One facet, its corners in the order that turns it outward.
    virtual void facet(const StlPoint& a, const StlPoint& b, const StlPoint& c) = 0;
    // Writes what closes the file and hands on the rest. Throws std::logic_error when the facets
    // written are not as many as announced: a binary file would then be unreadable.
    virtual void finish() = 0;

protected:
    void put(std::string_view bytes) {
        buffer_.append(bytes);
        if (buffer_.size() >= kPiece) handOn();
    }
    void handOn() {
        if (buffer_.empty()) return;
        write_(buffer_);
        buffer_.clear();
    }
    static constexpr std::size_t kPiece = std::size_t{64} << 10;
    std::string buffer_;

private:
    Write write_;
};

// The binary form: the header and the count are written at once, so the count comes first.
class BinaryStlFacets : public StlFacets {
public:
    BinaryStlFacets(Write write, std::uint32_t facetCount);
    void facet(const StlPoint& a, const StlPoint& b, const StlPoint& c) override;
    void finish() override;

private:
    std::uint32_t announced_;
    std::uint32_t written_ = 0;
};

// The ASCII form, "solid ascii" to "endsolid", lines ending in CR LF as the program text does,
// every coordinate written as the program text writes numbers.
class AsciiStlFacets : public StlFacets {
public:
    explicit AsciiStlFacets(Write write);
    void facet(const StlPoint& a, const StlPoint& b, const StlPoint& c) override;
    void finish() override;

private:
    // The text of a value. A relief repeats few values (a column's X, a row's Y, 256 depths), and
    // making a number's text costs more than the rest of its line: the last texts made are kept,
    // one per slot of the value's bits.
    const NumberText& text(double value);

    struct KeptText {
        std::uint64_t bits;
        NumberText text;
    };
    static constexpr std::size_t kKeptTexts = 4096;
    std::vector<KeptText> kept_;
};

}  // namespace tornel::core
