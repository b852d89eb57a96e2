#!/usr/bin/python3
"""Writes drill files in the ways other board CAD tools write them, and beside each one the holes
the drilling program must make of it.

Usage: tests/data/drill/make_cad_drill_files.py [folder]   (default: this script's folder)

Each NAME.drl comes with NAME.holes: one line "TOOL X Y" per hole, in the order they are
drilled, X and Y in millimetres as the program reads the file (the coordinate numbers divided by
1000, whatever the header declares), TOOL the tool loaded at that moment (0 before any). The
files are committed; run this again only to change them.
"""
import os
import random
import sys


def holes_for(rng, tool, count):
    """Coordinates in thousandths of a millimetre, on a 0.05 mm grid inside a 100 x 80 board."""
    return [(rng.randrange(0, 2000) * 50, rng.randrange(0, 1600) * 50 - (tool % 2) * 40000) for _ in range(count)]


def mm(thousandths):
    return "%.6f" % (thousandths / 1000.0)


class DrillFile:
    def __init__(self):
        self.lines = []
        self.drilled = []  # (tool, x, y) in the coordinate file's numbers
        self.tool = 0

    def add(self, *lines):
        self.lines.extend(lines)

    def select(self, tool, text=None):
        self.lines.append(text or "T%d" % tool)
        self.tool = tool

    def hole(self, x, y, text=None):
        self.lines.append(text or "X%dY%d" % (x, y))
        self.drilled.append((self.tool, x, y))

    def write(self, folder, name):
        with open(os.path.join(folder, name + ".drl"), "w", newline="\r\n") as f:
            f.write("\n".join(self.lines) + "\n")
        with open(os.path.join(folder, name + ".holes"), "w", newline="\n") as f:
            for tool, x, y in self.drilled:
                f.write("%d %s %s\n" % (tool, mm(x), mm(y)))


def metric_tz(rng):
    """The header of KiCad's, Eagle's and Altium's metric exports: comments, FMAT, METRIC,TZ."""
    d = DrillFile()
    d.add("M48",
          ";DRILL file written by a board CAD tool",
          ";FORMAT={3:3/ absolute / metric / suppress leading zeros}",
          ";#@! TF.FileFunction,Plated,1,2,PTH",
          "FMAT,2",
          "METRIC,TZ",
          ";#@! TA.AperFunction,Plated,PTH,ComponentDrill",
          "T1C0.800",
          "T2C1.000",
          "T3C3.200",
          "%",
          "G90",
          "G05")
    for tool, count in ((1, 40), (2, 25), (3, 4)):
        d.select(tool)
        for x, y in holes_for(rng, tool, count):
            d.hole(x, y)
    d.add("T0", "M30")
    return d


def rout_and_zero_set(rng):
    """Altium-style tool lines with feed and speed, a zero set, slots as rout paths and as G85."""
    d = DrillFile()
    d.add("M48",
          ";Layer_Color=9474304",
          ";FILE_FORMAT=3:3",
          "METRIC,TZ",
          ";TYPE=PLATED",
          "T1F00S00C0.80000",
          "T2F00S00C2.00000",
          "%",
          "G93X0Y0")
    d.select(1, "T01")
    for x, y in holes_for(rng, 1, 12):
        d.hole(x, y)
    d.select(2, "T02")
    for x, y in holes_for(rng, 2, 5):
        d.hole(x, y)
        # A slot routed through G00 / M15 / G01 / M16 / G05 beside each hole, and one as G85.
        d.add("G00X%dY%d" % (x + 3000, y), "M15", "G01X%dY%d" % (x + 6000, y), "X%dY%d" % (x + 6000, y + 2000),
              "M16", "G05")
        d.add("X%dY%dG85X%dY%d" % (x, y + 4000, x + 2500, y + 4000))
    d.add("M30")
    return d


def inch(rng):
    """An inch header with trailing zeros kept: the program reads the numbers as thousandths of
    a millimetre and says so."""
    d = DrillFile()
    d.add("M48", ";FILE_FORMAT=2:4", "INCH,TZ", "T1C0.0315", "T2C0.0400", "%", "G90", "M72")
    for tool, count in ((1, 10), (2, 6)):
        d.select(tool)
        for x, y in holes_for(rng, tool, count):
            d.hole(x // 10, y // 10)
    d.add("T0", "M30")
    return d


def decimal_metric(rng):
    """KiCad's decimal format: coordinates with a decimal point, read as thousandths."""
    d = DrillFile()
    d.add("M48",
          "; DRILL file {board CAD tool} date 2024-05-04T10:00:00",
          "; FORMAT={-:-/ absolute / metric / decimal}",
          "FMAT,2",
          "METRIC",
          "T1C0.800",
          "T2C1.100",
          "%",
          "G90",
          "G05")
    for tool, count in ((1, 8), (2, 3)):
        d.select(tool)
        for x, y in holes_for(rng, tool, count):
            d.lines.append("X%.2fY%.2f" % (x / 1000.0, y / 1000.0))
            d.drilled.append((tool, x / 1000.0, y / 1000.0))
    d.add("T0", "M30")
    return d


def kicad_inch_lz(rng):
    """KiCad's inch export with the leading zeros kept (trailing ones suppressed): INCH,LZ and
    coordinates of a fixed 2:4 width. Read as thousandths of a millimetre, and said so."""
    d = DrillFile()
    d.add("M48",
          "; DRILL file {KiCad 7.0.10} date 2024-05-04T10:00:00+0200",
          "; FORMAT={2:4/ absolute / inch / suppress trailing zeros}",
          "; #@! TF.CreationDate,2024-05-04T10:00:00+02:00",
          "FMAT,2",
          "INCH,LZ",
          "; #@! TA.AperFunction,Plated,PTH,ViaDrill",
          "T1C0.0315",
          "; #@! TA.AperFunction,Plated,PTH,ComponentDrill",
          "T2C0.0394",
          "%",
          "G90",
          "G05")
    for tool, count in ((1, 6), (2, 4)):
        d.select(tool)
        for x, y in holes_for(rng, tool, count):
            # A 2:4 number with its leading zeros: 012500 is 1.25 in.
            d.hole(x, y, "X%06dY%s%06d" % (x, "-" if y < 0 else "", abs(y)))
    d.add("T0", "M30")
    return d


def parameters_after_diameter(rng):
    """Tool lines that follow the diameter with the tool's feed and speed, as older CAM exports
    write them: "T1C0.028F200S100"."""
    d = DrillFile()
    d.add("M48", "METRIC", "T1C0.028F200S100", "T2C0.040F150S80", "%")
    for tool, count in ((1, 5), (2, 3)):
        d.select(tool, "T%02d" % tool)
        for x, y in holes_for(rng, tool, count):
            d.hole(x, y)
    d.add("T00", "M30")
    return d


def tools_out_of_order(rng):
    """Tools defined by size, not by number, with leading zeros; selected in another order and
    one selected twice."""
    d = DrillFile()
    d.add("M48", "METRIC,TZ", "T03C0.600", "T01C0.900", "T02C1.300", "%")
    for tool in (2, 3, 1, 2):
        d.select(tool, "T%02d" % tool)
        for x, y in holes_for(rng, tool, 3):
            d.hole(x, y)
    d.add("M30")
    return d


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    rng = random.Random(20240504)
    for name, make in (("cad_metric_tz", metric_tz), ("cad_rout_and_zero_set", rout_and_zero_set),
                       ("cad_inch", inch), ("cad_decimal_metric", decimal_metric),
                       ("cad_tools_out_of_order", tools_out_of_order), ("kicad_inch_lz", kicad_inch_lz),
                       ("parameters_after_diameter", parameters_after_diameter)):
        make(rng).write(folder, name)


if __name__ == "__main__":
    main()
