// What the HPGL interpreter hands on: the pen-down strokes of a plot, in millimetres, seen from
// above with X to the right and Y up. Pen-up moves are not handed on: the next stroke's start
// says where the pen went.
#pragma once

#include "plot/plot_point.h"

namespace tornel::core {

class HpglSink {
public:
    virtual ~HpglSink() = default;

    // A straight stroke.
    virtual void line(const PlotPoint& from, const PlotPoint& to) = 0;
    // A stroke along the circle about centre, from `from` turning sweepDegrees (counter-clockwise
    // when positive) to `to`; a whole circle turns 360 degrees either way and ends where it starts.
    virtual void arc(const PlotPoint& from, const PlotPoint& to, const PlotPoint& centre, double sweepDegrees) = 0;
};

}  // namespace tornel::core
