#!/usr/bin/env python3
"""Writes a drawing of free-form outlines with ezdxf, as CAD programs save them: cubic B-splines of
eight control points with a clamped knot vector (AutoCAD's SPLINE layout: flags, degree, knot,
control and fit point counts, the knots, then the control points with their Z), each wandering
some 80 mm across a 200 mm board, millimetres. Default: 10 000 SPLINE, R2000.

Usage: make_spline_drawing.py OUT.dxf [SPLINES]"""
import random
import sys

import ezdxf

KNOTS = [0, 0, 0, 0, 0.2, 0.4, 0.6, 0.8, 1, 1, 1, 1]


def main():
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    scatter = random.Random(17)
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 4
    msp = doc.modelspace()
    for _ in range(count):
        x, y = scatter.random() * 200, scatter.random() * 200
        points = []
        for _ in range(8):
            points.append((x, y, 0))
            x, y = x + 5 + 10 * scatter.random(), y + 20 * (scatter.random() - 0.5)
        msp.add_open_spline(points, degree=3, knots=KNOTS)
    doc.saveas(sys.argv[1])


if __name__ == "__main__":
    main()
