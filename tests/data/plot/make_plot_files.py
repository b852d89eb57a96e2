#!/usr/bin/python3
"""Writes HPGL plots in the ways other programs write them, for the plot programs and the plot
to DXF conversions.

Usage: tests/data/plot/make_plot_files.py [folder]   (default: this script's folder)

- gnuplot_style.plt: as gnuplot's hpgl terminal writes a plot: the plotter escape sequences, IN,
  SC and SR, two DI (label direction) instructions in the opening, one instruction or two to a
  line ("PU;PA135,192;", "PD;PA242,192;"), tick labels and an axis title in LB instructions ended
  by ETX (the title "Distance" written upright between DI0,1 and DI1,0), the curve as one
  "PA x,y;" to a line, and "PUSP0;" at the end.
- inkscape_style.plt: as Inkscape's HPGL export writes a drawing: one line, the points in PU and
  PD instructions ("PU0,0;PD100,100;"), which the board program's reader does not follow.

The files are committed; run this again only to change them.
"""
import math
import os
import sys


def gnuplot_style():
    lines = ["\x1b.Y", "\x1b.I81;;17:\x1b.N;19:\x1b.M500:", "IN;", "SC0,10000,0,7500;", "SR0.200000,0.400000;",
             "DI0,1;", "DI1,0;", "PU;", "SP1;"]
    # Ticks on both sides of the frame, each with its label.
    for k in range(5):
        y = 192 + k * 805
        lines += ["PU;PA135,%d;" % y, "PD;PA242,%d;" % y, "PU;PA9909,%d;" % y, "PD;PA9802,%d;" % y,
                  "PU;PA45,%d;" % (y - 15), "LB %d\x03" % k]
    # The axis title, written upright.
    lines += ["DI0,1;", "PU;PA20,3500;", "LBDistance\x03", "DI1,0;"]
    # The curve: x*x over [0:3].
    lines += ["PU;", "SP3;"]
    for i in range(41):
        x = 3.0 * i / 40
        px = 135 + round(x / 3.0 * (9909 - 135))
        py = 192 + round(x * x / 9.0 * (7439 - 192))
        lines.append(("PU;PA%d,%d;" if i == 0 else "PD;PA%d,%d;" if i == 1 else "PA%d,%d;") % (px, py))
    lines += ["PU;", "SP1;", "PU;PA135,7439;", "PD;PA135,192;", "PA9909,192;", "PA9909,7439;", "PA135,7439;",
              "PUSP0;\x1b.Z"]
    return "\n".join(lines) + "\n"


def inkscape_style():
    parts = ["IN", "SP1"]
    for ring in range(2):
        r = 400 + 200 * ring
        points = [(1000 + round(r * math.cos(a / 8 * math.pi)), 1000 + round(r * math.sin(a / 8 * math.pi)))
                  for a in range(17)]
        parts.append("PU%d,%d" % points[0])
        parts += ["PD%d,%d" % p for p in points[1:]]
    parts += ["PU0,0", "SP0", "IN"]
    return ";".join(parts) + "; "


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, text in (("gnuplot_style.plt", gnuplot_style()), ("inkscape_style.plt", inkscape_style())):
        with open(os.path.join(folder, name), "w", newline="\n", encoding="latin-1") as f:
            f.write(text)


if __name__ == "__main__":
    main()
