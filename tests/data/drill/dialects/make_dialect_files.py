#!/usr/bin/python3
"""Writes one small drill file of the same board in the dialect of each board program, and beside
each one the holes the board has.

Usage: tests/data/drill/dialects/make_dialect_files.py [folder]   (default: this script's folder)

Every NAME.drl holds the same holes in the same order; NAME.holes lists them, one line
"TOOL X Y" per hole, X and Y in millimetres where the board has them (the board program's place
of the board, so KiCad's page offset shows), TOOL the tool number the file selects. Read "from
the file", each drill file must give exactly these holes. The holes lie on a 0.127 mm (5 mil)
grid, which every format below writes exactly. The files are committed; run this again only to
change them.
"""
import os
import random
import sys

GRID = 0.127  # mm: 5 mil, exact in 2:4 inch and 3:3 millimetres
INCH = 25.4
TOOLS = ((1, 0.8), (2, 1.0), (3, 3.2))  # number, diameter in mm


def board(rng):
    """Holes of a 100 x 80 mm board per tool, in grid steps from its lower left corner."""
    holes = []
    for tool, _ in TOOLS:
        count = {1: 12, 2: 6, 3: 4}[tool]
        holes += [(tool, rng.randrange(10, 787), rng.randrange(10, 630)) for _ in range(count)]
    # The corners, so that every file spans the whole board.
    holes[0] = (1, 0, 0)
    holes[1] = (1, 787, 630)
    return holes


def mm(steps):
    return steps * 127 / 1000.0  # exact to the micrometre


def mils_tenths(steps):
    """Steps as ten-thousandths of an inch (2:4 counts)."""
    return steps * 50


class Dialect:
    def __init__(self, header, tool_line, coordinate, body_start=("%",), tail=("M30",), offset=(0.0, 0.0),
                 select=lambda tool: "T%d" % tool):
        self.header, self.tool_line, self.coordinate = header, tool_line, coordinate
        self.body_start, self.tail, self.offset, self.select = body_start, tail, offset, select

    def write(self, folder, name, holes):
        lines = list(self.header)
        lines += [self.tool_line(tool, diameter) for tool, diameter in TOOLS if self.tool_line]
        lines += list(self.body_start)
        tool = None
        for hole_tool, x, y in holes:
            if hole_tool != tool:
                lines.append(self.select(hole_tool))
                tool = hole_tool
            lines.append(self.coordinate(x, y))
        lines += list(self.tail)
        with open(os.path.join(folder, name + ".drl"), "w", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")
        with open(os.path.join(folder, name + ".holes"), "w", newline="\n") as f:
            for hole_tool, x, y in holes:
                f.write("%d %.4f %.4f\n" % (hole_tool, mm(x) + self.offset[0], mm(y) + self.offset[1]))


def without_trailing_zeros(digits):
    """A fixed-width count with its trailing zeros left out, keeping one digit."""
    kept = digits.rstrip("0")
    return kept if kept else "0"


def signed(value, text):
    return ("-" if value < 0 else "") + text


def fixed(value, width):
    return "%0*d" % (width, abs(value))


# KiCad puts the board on its page: X from 4 in, Y negative (the page's Y runs down).
KICAD_OFFSET = (101.6, -152.4)


def kicad_header(format_comment, units_line):
    return ("M48",
            "; DRILL file {KiCad 7.0.10} date 2024-05-04T10:00:00+0200",
            "; FORMAT={%s}" % format_comment,
            "; #@! TF.CreationDate,2024-05-04T10:00:00+02:00",
            "; #@! TF.GenerationSoftware,Kicad,Pcbnew,7.0.10",
            "; #@! TF.FileFunction,MixedPlating,1,2",
            "FMAT,2",
            units_line)


def kicad_mm(x, y):
    return mm(x) + KICAD_OFFSET[0], mm(y) + KICAD_OFFSET[1]


def trim(number, places):
    """KiCad's decimal text: trailing zeros left out, a point and one decimal always kept."""
    text = ("%.*f" % (places, number)).rstrip("0")
    return text + "0" if text.endswith(".") else text


DIALECTS = {
    "kicad_mm_decimal": Dialect(
        kicad_header("-:-/ absolute / metric / decimal", "METRIC"),
        lambda t, d: "T%dC%.3f" % (t, d),
        lambda x, y: "X%sY%s" % tuple(trim(v, 3) for v in kicad_mm(x, y)),
        body_start=("%", "G90", "G05"), tail=("T0", "M30"), offset=KICAD_OFFSET),
    "kicad_inch_decimal": Dialect(
        kicad_header("-:-/ absolute / inch / decimal", "INCH"),
        lambda t, d: "T%dC%.4f" % (t, d / INCH),
        lambda x, y: "X%sY%s" % tuple(trim(v / INCH, 4) for v in kicad_mm(x, y)),
        body_start=("%", "G90", "G05"), tail=("T0", "M30"), offset=KICAD_OFFSET),
    # KiCad's "suppress trailing zeros": the leading zeros kept, METRIC,LZ.
    "kicad_suppressed_zeros": Dialect(
        kicad_header("3:3/ absolute / metric / suppress trailing zeros", "METRIC,LZ"),
        lambda t, d: "T%dC%.3f" % (t, d),
        lambda x, y: "X%sY%s" % tuple(
            signed(v, without_trailing_zeros(fixed(round(v * 1000), 6))) for v in kicad_mm(x, y)),
        body_start=("%", "G90", "G05"), tail=("T0", "M30"), offset=KICAD_OFFSET),
    # Altium: FILE_FORMAT, tools with feed and speed before the diameter, T01 selections.
    "altium_inch_tz": Dialect(
        ("M48", ";Layer_Color=9474304", ";FILE_FORMAT=2:5", "INCH,TZ", ";TYPE=PLATED"),
        lambda t, d: "T%dF00S00C%.5f" % (t, d / INCH),
        lambda x, y: "X%dY%d" % (x * 500, y * 500),
        select=lambda tool: "T%02d" % tool),
    "altium_metric_lz": Dialect(
        ("M48", ";Layer_Color=9474304", ";FILE_FORMAT=4:4", "METRIC,LZ", ";TYPE=PLATED"),
        lambda t, d: "T%dF00S00C%.4f" % (t, d),
        lambda x, y: "X%sY%s" % tuple(without_trailing_zeros(fixed(v * 1270, 8)) for v in (x, y)),
        select=lambda tool: "T%02d" % tool),
    # Eagle: a rewind stop before the header, M72, hole sizes listed as comments; leading zeros
    # left out, 2:4, and neither said.
    "eagle_m72": Dialect(
        ("%", "M48", ";Holesize 1 = 31.5 PLATED MILS", ";Holesize 2 = 39.4 PLATED MILS",
         ";Holesize 3 = 126.0 PLATED MILS", "M72"),
        lambda t, d: "T%02dC%.4f" % (t, d / INCH),
        lambda x, y: "X%dY%d" % (mils_tenths(x), mils_tenths(y)),
        select=lambda tool: "T%02d" % tool),
    # pcb-rnd: decimils (2:4) of a fixed width, INCH alone.
    "pcb_rnd_decimil": Dialect(
        ("M48", "INCH"),
        lambda t, d: "T%dC%.3f" % (t, d / INCH),
        lambda x, y: "X%06dY%06d" % (mils_tenths(x), mils_tenths(y))),
    # Fritzing: its notes, INCH, 2:4 with the leading zeros left out.
    "fritzing": Dialect(
        ("; NON-PLATED HOLES START AT T3", "; THROUGH (PLATED) HOLES START AT T1", "M48", "INCH"),
        lambda t, d: "T%dC%.6f" % (t, d / INCH),
        lambda x, y: "X%dY%d" % (mils_tenths(x), mils_tenths(y)),
        body_start=("%", "G90")),
    # EasyEDA: a template of the digits, leading zeros kept, signed coordinates.
    "easyeda": Dialect(
        ("M48", ";TYPE=PLATED", "METRIC,LZ,000.00000", ";Version 6.5.40"),
        lambda t, d: "T%02dC%.3f" % (t, d),
        lambda x, y: "X+%sY+%s" % tuple(without_trailing_zeros(fixed(v * 12700, 8)) for v in (x, y)),
        select=lambda tool: "T%02d" % tool),
    # DipTrace: a template, the trailing zeros kept.
    "diptrace": Dialect(
        ("M48", ";DipTrace 4.3.0.5", "METRIC,TZ,000.000", "FMAT,2", "ICI,OFF"),
        lambda t, d: "T%dC%.3f" % (t, d),
        lambda x, y: "X%dY%d" % (x * 127, y * 127),
        body_start=("%", "G90", "G05", "M71")),
    # OrCAD without a header: the tools defined where they are selected, inch 2:4 with leading
    # zeros left out, nothing declared.
    "orcad_no_header": Dialect(
        (), None,
        lambda x, y: "X%dY%d" % (mils_tenths(x), mils_tenths(y)),
        select=lambda tool: "T%dC%.4f" % (tool, dict(TOOLS)[tool] / INCH)),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    holes = board(random.Random(20241217))
    for name, dialect in DIALECTS.items():
        dialect.write(folder, name, holes)


if __name__ == "__main__":
    main()
