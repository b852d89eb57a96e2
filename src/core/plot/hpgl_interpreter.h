// Follows the instructions of an HPGL plot as a pen plotter does and hands the strokes it draws to
// a sink in millimetres: pen moves, scaling (IP, SC), rotation (RO), circles and arcs, rectangles
// and wedges, polygons (PM with EP or FP).
#pragma once

#include <vector>

#include "plot/hpgl_census.h"
#include "plot/hpgl_sink.h"
#include "plot/hpgl_tokenizer.h"

namespace tornel::core {

class HpglInterpreter : public HpglInstructionHandler {
public:
    // The standard plotter unit is 0.025 mm: 40 to the millimetre.
    static constexpr double kStandardUnitsPerMm = 40.0;
    // Without IP, P1 and P2 stand at the corners of a sheet of 250 by 187.5 mm, so that a plot
    // scaled to 10000 by 7500 user units (as gnuplot writes them) keeps its plotter size.
    static constexpr double kDefaultP2X = 10000.0;
    static constexpr double kDefaultP2Y = 7500.0;

    // unitsPerMm: plotter units to the millimetre, positive.
    HpglInterpreter(double unitsPerMm, HpglSink& sink) : unitsPerMm_(unitsPerMm), sink_(sink) {}

    void instruction(const HpglInstruction& instruction) override;

    HpglCensus& census() { return census_; }
    const HpglCensus& census() const { return census_; }
    // Pen-down strokes handed to the sink so far.
    std::size_t strokeCount() const { return strokes_; }

private:
    struct Point {
        double x = 0.0;
        double y = 0.0;
    };
    // A stroke kept in the polygon buffer, in millimetres.
    struct PolygonPiece {
        PlotPoint from, to, centre;
        double sweepDegrees = 0.0;
        bool isArc = false;
    };

    void initialize();
    void setDefaults();
    void moveThrough(const HpglInstruction& instruction);
    void inputPoints(const std::vector<double>& p);
    void scale(const HpglInstruction& instruction);
    void updateScaling();
    void rotate(const HpglInstruction& instruction);
    void circle(const HpglInstruction& instruction);
    void arc(const HpglInstruction& instruction, bool relative);
    void rectangle(const HpglInstruction& instruction, bool relative);
    void wedge(const HpglInstruction& instruction);
    void polygonMode(const HpglInstruction& instruction);
    void closeSubpolygon();
    void drawPolygon();

    // Whether the instruction has count parameters; counts it for the warning where it has not.
    bool hasParameters(const HpglInstruction& instruction, std::size_t count);
    // A point of the parameters in plotter units: absolute, or relative to the pen.
    Point givenPoint(double x, double y, bool relative) const;
    // p turned about centre by degrees, counter-clockwise when positive.
    static Point turned(const Point& p, const Point& centre, double degrees);
    // User units to plotter units: a point, and a distance along X (radii).
    Point plotterPoint(double x, double y) const;
    Point plotterOffset(double dx, double dy) const;
    double plotterLength(double length) const;
    // The turn of an arc in plotter units: a mirroring scale turns it the other way.
    double plotterSweep(double sweepDegrees) const;
    PlotPoint millimetres(const Point& p) const;

    void emitLine(const Point& from, const Point& to);
    // The arc about centre from `from`, turning sweepDegrees in plotter units; returns its end.
    Point emitArc(const Point& centre, const Point& from, double sweepDegrees);
    void handOn(const PolygonPiece& piece);

    double unitsPerMm_;
    // The last point converted to millimetres, and under which rotation.
    mutable Point converted_;
    mutable int convertedRotation_ = 0;
    mutable PlotPoint convertedMillimetres_;
    HpglSink& sink_;
    HpglCensus census_;
    std::size_t strokes_ = 0;

    bool penDown_ = false;
    bool relative_ = false;
    Point at_;  // the pen, in plotter units
    Point p1_, p2_{kDefaultP2X, kDefaultP2Y};
    bool scaling_ = false;
    std::vector<double> scaleParameters_;
    double scaleX_ = 1.0, scaleY_ = 1.0, originX_ = 0.0, originY_ = 0.0;  // plotter = origin + scale * user
    int rotation_ = 0;                                                    // degrees: 0, 90, 180 or 270

    bool polygonMode_ = false;
    bool polygonDrawn_ = false;
    bool subpolygonOpen_ = false;
    PlotPoint subpolygonStart_;
    std::vector<PolygonPiece> polygon_;
};

}  // namespace tornel::core
