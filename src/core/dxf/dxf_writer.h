// The DXF drawing as the conversions write it: R12 text, a fixed header, LINE, CIRCLE and ARC
// entities on layer "0", written line by line into the program text.
#pragma once

#include <string_view>

#include "base/numbers.h"
#include "base/program_text.h"

namespace tornel::core {

class DxfWriter {
public:
    explicit DxfWriter(ProgramText& drawing) : drawing_(drawing) {}

    // Empties the program text and writes the header, up to the start of the entity section.
    void begin();
    // Coordinates and radius in millimetres, written as number text, unrounded.
    void line(double startX, double startY, double endX, double endY);
    void circle(double centreX, double centreY, double radius);
    // Counter-clockwise from the start angle to the end angle, in degrees.
    void arc(double centreX, double centreY, double radius, double startDegrees, double endDegrees);
    // The same with the numbers already written as number text (NumberText, or texts of at most
    // NumberText::kMaxLength characters): a point shared by two lines, or a radius shared by many
    // holes, is written once.
    void line(std::string_view startX, std::string_view startY, std::string_view endX, std::string_view endY);
    void circle(std::string_view centreX, std::string_view centreY, std::string_view radius);
    // The closing lines: the end of the entity section and of the file.
    void end();

    // The drawing written so far, for a conversion that checks its size as it goes.
    const ProgramText& drawing() const { return drawing_; }

private:
    ProgramText& drawing_;
};

}  // namespace tornel::core
