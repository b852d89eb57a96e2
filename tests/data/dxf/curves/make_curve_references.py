#!/usr/bin/python3
"""Writes, for each curve case, the entity as a drawing defines it and ezdxf's own flattening of
it (entity.flattening(0.001), after the case's map where it has one) to NAME.curve, so the tests
can check the arcs and lines Tornel fits to the same entity against an independent reading.

Run with Debian's Python, which has python3-ezdxf:  /usr/bin/python3 make_curve_references.py
The files are committed; run this again only to change them (tests/core/dxf/curve_reference_test.cpp
reads them).

NAME.curve holds one item a line, numbers in Python's shortest round-trip text:
  kind ellipse|arc|spline
  centre X Y / major X Y / ratio R / parameters START END      (ellipse, parameters in radians)
  centre X Y / radius R / angles START END                      (arc, degrees)
  degree P / knots K... / control X Y (one a line) / weights W... (spline from control points)
  fit X Y (one a line) / tangents SX SY EX EY                   (spline from fit points)
  map XX XY DX YX YY DY      x' = XX x + XY y + DX, y' = YX x + YY y + DY (as a block's insert)
  reference COUNT, then COUNT lines "X Y": ezdxf's points of the (mapped) curve
"""
import math
import os

import ezdxf
from ezdxf.math import Matrix44

HERE = os.path.dirname(os.path.abspath(__file__))
TOLERANCE = 0.001


def num(value):
    return repr(float(value))


def affine(xx, xy, dx, yx, yy, dy):
    return (xx, xy, dx, yx, yy, dy)


def turned(degrees, sx=1.0, sy=1.0, dx=0.0, dy=0.0):
    """A block insert's map: scaled by sx, sy, then turned, then moved."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return affine(c * sx, -s * sy, dx, s * sx, c * sy, dy)


def matrix_of(m):
    xx, xy, dx, yx, yy, dy = m
    return Matrix44([xx, yx, 0, 0, xy, yy, 0, 0, 0, 0, 1, 0, dx, dy, 0, 1])


def write_case(name, definition, entity, curve_map):
    if curve_map is not None:
        definition.append("map " + " ".join(num(v) for v in curve_map))
        entity.transform(matrix_of(curve_map))
    points = [(p.x, p.y) for p in entity.flattening(TOLERANCE)]
    lines = ["# " + name + ": written by make_curve_references.py with ezdxf " + ezdxf.__version__]
    lines += definition
    lines.append("reference " + str(len(points)))
    lines += [num(x) + " " + num(y) for x, y in points]
    with open(os.path.join(HERE, name + ".curve"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def ellipse(msp, name, centre, major, ratio, start, end, curve_map=None):
    e = msp.add_ellipse(centre, major_axis=major, ratio=ratio, start_param=start, end_param=end)
    definition = ["kind ellipse", "centre %s %s" % (num(centre[0]), num(centre[1])),
                  "major %s %s" % (num(major[0]), num(major[1])), "ratio " + num(ratio),
                  "parameters %s %s" % (num(e.dxf.start_param), num(e.dxf.end_param))]
    write_case(name, definition, e, curve_map)


def arc(msp, name, centre, radius, start, end, curve_map):
    a = msp.add_arc(centre, radius, start, end)
    definition = ["kind arc", "centre %s %s" % (num(centre[0]), num(centre[1])), "radius " + num(radius),
                  "angles %s %s" % (num(start), num(end))]
    write_case(name, definition, a.to_ellipse(replace=False), curve_map)


def spline(msp, name, degree, control, knots=None, weights=None, curve_map=None):
    if weights:
        s = msp.add_rational_spline(control, weights, degree=degree, knots=knots)
    else:
        s = msp.add_open_spline(control, degree=degree, knots=knots)
    definition = ["kind spline", "degree " + str(s.dxf.degree), "knots " + " ".join(num(k) for k in s.knots)]
    definition += ["control %s %s" % (num(p[0]), num(p[1])) for p in s.control_points]
    if weights:
        definition.append("weights " + " ".join(num(w) for w in s.weights))
    write_case(name, definition, s, curve_map)


def fit_spline(msp, name, fit, tangents=None, curve_map=None):
    s = msp.add_spline(fit)
    if tangents:
        s.dxf.start_tangent = (*tangents[0], 0)
        s.dxf.end_tangent = (*tangents[1], 0)
    definition = ["kind spline", "degree 3"]
    definition += ["fit %s %s" % (num(p[0]), num(p[1])) for p in fit]
    if tangents:
        definition.append("tangents " + " ".join(num(v) for t in tangents for v in t))
    write_case(name, definition, s, curve_map)


def main():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    tau = 2 * math.pi

    # Ellipses as CAD programs draw them: whole, partial, turned, across the zero angle, nearly
    # flat, and inside blocks turned, mirrored and stretched.
    ellipse(msp, "ellipse_full", (10, 20), (30, 0), 0.5, 0, tau)
    ellipse(msp, "ellipse_partial", (0, 0), (20, 0), 0.6, 0.3, 2.5)
    ellipse(msp, "ellipse_rotated", (-5, 7), (12, 9), 0.35, 0, tau)
    ellipse(msp, "ellipse_across_zero", (3, 3), (0, 25), 0.7, 5.0, 1.2)
    ellipse(msp, "ellipse_flat", (0, 0), (40, 0), 0.01, 0, tau)
    ellipse(msp, "ellipse_in_turned_block", (5, 5), (10, 4), 0.5, 0.5, 4.0, turned(30, 2.5, 2.5, 100, 50))
    ellipse(msp, "ellipse_in_mirrored_block", (5, 5), (10, 4), 0.5, 0.5, 4.0, turned(0, -1, 1, 20, 0))
    ellipse(msp, "ellipse_in_stretched_block", (0, 0), (8, 8), 0.5, 0, tau, turned(15, 3, 0.5, 0, 0))

    # Circle arcs under maps that do not keep circles become ellipses.
    arc(msp, "arc_stretched", (10, 0), 5, 30, 200, turned(0, 2, 1))
    arc(msp, "arc_stretched_mirrored", (0, 0), 8, 300, 60, turned(40, -1.5, 0.6, 7, -3))

    # Splines from control points: degrees 1 to 3, clamped and not, rational, with control
    # points on top of each other and with a corner where knots repeat.
    spline(msp, "spline_degree1", 1, [(0, 0), (10, 0), (10, 10), (20, 15)])
    spline(msp, "spline_degree2", 2, [(0, 0), (10, 20), (30, -10), (40, 10), (50, 0)])
    spline(msp, "spline_degree3", 3, [(0, 0), (5, 15), (20, 18), (28, -4), (40, 0), (45, 12), (60, 10)])
    spline(msp, "spline_degree3_unclamped", 3, [(0, 0), (5, 15), (20, 18), (28, -4), (40, 0), (45, 12)],
           knots=[0, 1, 2, 3, 4, 5, 6, 7, 8, 9])
    spline(msp, "spline_degree2_knots_not_from_zero", 2, [(0, 0), (10, 20), (30, -10), (40, 10)],
           knots=[2, 2, 2, 3.5, 7, 7, 7])
    spline(msp, "spline_coincident_points", 3,
           [(0, 0), (0, 0), (10, 10), (20, 0), (20, 0), (20, 0), (30, 10), (40, 0), (40, 0)])
    spline(msp, "spline_corner", 2, [(0, 0), (10, 10), (20, 0), (30, 10), (40, 0)], knots=[0, 0, 0, 1, 1, 2, 2, 2])
    r = math.sqrt(0.5)
    spline(msp, "spline_rational_quarter_circle", 2, [(10, 0), (10, 10), (0, 10)], knots=[0, 0, 0, 1, 1, 1],
           weights=[1, r, 1])
    spline(msp, "spline_rational_full_circle", 2,
           [(5, 0), (5, 5), (0, 5), (-5, 5), (-5, 0), (-5, -5), (0, -5), (5, -5), (5, 0)],
           knots=[0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1], weights=[1, r, 1, r, 1, r, 1, r, 1])
    spline(msp, "spline_degree3_in_mirrored_block", 3, [(0, 0), (5, 15), (20, 18), (28, -4), (40, 0)],
           curve_map=turned(90, 1, -2, 10, 10))

    # Splines from fit points, as LibreCAD and AutoCAD write them when drawn through points:
    # with end tangents and without (then both ends' directions are estimated).
    fit_spline(msp, "spline_fit_tangents", [(0, 0), (10, 8), (25, 5), (30, 20), (45, 18)], ((1, 1), (1, -0.5)))
    fit_spline(msp, "spline_fit_points_only", [(0, 0), (10, 8), (25, 5), (30, 20), (45, 18), (50, 0)])
    fit_spline(msp, "spline_fit_three_points", [(0, 0), (10, 10), (20, 0)])


if __name__ == "__main__":
    main()
