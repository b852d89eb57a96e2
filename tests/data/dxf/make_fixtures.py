#!/usr/bin/python3
"""Writes the DXF test drawings with ezdxf, an independent writer of AutoCAD 2000 (R2000) files.

Run with Debian's Python, which has python3-ezdxf:  /usr/bin/python3 make_fixtures.py
The drawings are committed; run this again only to change them, then update the expected
programs in tests/core/vector/dxf_fixture_test.cpp.

Beside some drawings a NAME.path file holds the path that ezdxf itself reads from the drawing, one
cut a line, for the tests that compare it with what LinuxCNC's interpreter makes of the program:
  line X1 Y1 X2 Y2
  arc X1 Y1 X2 Y2 CX CY ccw|cw      (from (X1, Y1) to (X2, Y2) about (CX, CY); a whole turn when
                                     the two ends are the same point)
  circle CX CY R
"""
import math
import os

import ezdxf
from ezdxf.math import bulge_to_arc

HERE = os.path.dirname(os.path.abspath(__file__))


def new_drawing():
    doc = ezdxf.new("R2000")
    doc.layers.add("OUTLINE", color=1)
    doc.layers.add("HOLES", color=3, linetype="DASHED")
    return doc


def shapes():
    """One of each entity the milling program follows, plus what it must pass over: a block
    definition holding a line and a circle, its insert, a text and a point."""
    doc = new_drawing()
    mark = doc.blocks.new(name="MARK")
    mark.add_line((100, 100), (200, 200))
    mark.add_circle((0, 0), 1)

    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "OUTLINE"})
    msp.add_line((10, 0), (10, 5), dxfattribs={"layer": "OUTLINE"})
    msp.add_circle((5, 5), 2, dxfattribs={"layer": "HOLES"})
    msp.add_arc((20, 20), 5, 0, 90)
    # Closed, with bulges on its first two vertices: the program cuts it as three straight moves.
    msp.add_lwpolyline([(30, 0, 0, 0, 0.5), (40, 0, 0, 0, -1), (40, 10)], format="xyseb", close=True)
    msp.add_blockref("MARK", (50, 50))
    msp.add_text("R2000", dxfattribs={"insert": (60, 60), "height": 2.5})
    msp.add_point((70, 70))
    msp.add_line((40, 10), (45, 15))
    msp.add_line((1.23456, 2.3456), (3.4567, 4.56789))
    save_with_path(doc, "shapes_r2000.dxf")
    # The same drawing as an AutoCAD binary DXF: a file the program cannot read as text.
    doc.saveas(os.path.join(HERE, "shapes_r2000_binary.dxf"), fmt="bin")


def board_outline():
    """A board outline with rounded corners (lines and corner arcs, counter-clockwise) and two
    mounting holes."""
    doc = new_drawing()
    msp = doc.modelspace()
    w, h, r = 80.0, 50.0, 4.0
    attribs = {"layer": "OUTLINE"}
    msp.add_line((r, 0), (w - r, 0), dxfattribs=attribs)
    msp.add_arc((w - r, r), r, 270, 360, dxfattribs=attribs)
    msp.add_line((w, r), (w, h - r), dxfattribs=attribs)
    msp.add_arc((w - r, h - r), r, 0, 90, dxfattribs=attribs)
    msp.add_line((w - r, h), (r, h), dxfattribs=attribs)
    msp.add_arc((r, h - r), r, 90, 180, dxfattribs=attribs)
    msp.add_line((0, h - r), (0, r), dxfattribs=attribs)
    msp.add_arc((r, r), r, 180, 270, dxfattribs=attribs)
    msp.add_circle((6.5, 6.5), 1.6, dxfattribs={"layer": "HOLES"})
    msp.add_circle((73.5, 43.5), 1.6, dxfattribs={"layer": "HOLES"})
    save_with_path(doc, "board_outline_r2000.dxf")


def number(v):
    text = "%.6f" % v
    return "0.000000" if text == "-0.000000" else text


def point(p):
    return number(p[0]) + " " + number(p[1])


def path_of(msp):
    """The cuts of the entities the milling program follows, in file order, in world coordinates
    as ezdxf reads them (extrusion and bulges included)."""
    cuts = []
    for e in msp:
        kind = e.dxftype()
        if kind == "LINE":
            cuts.append("line %s %s" % (point(e.dxf.start), point(e.dxf.end)))
        elif kind == "CIRCLE":
            centre = e.ocs().to_wcs(e.dxf.center)
            cuts.append("circle %s %s" % (point(centre), number(e.dxf.radius)))
        elif kind == "ARC":
            centre = e.ocs().to_wcs(e.dxf.center)
            turn = "ccw" if e.dxf.extrusion.z > 0 else "cw"
            cuts.append("arc %s %s %s %s" % (point(e.start_point), point(e.end_point), point(centre), turn))
        elif kind == "LWPOLYLINE":
            vertices = list(e.get_points("xyb"))
            count = len(vertices) if e.closed else len(vertices) - 1
            for i in range(count):
                start, end = vertices[i], vertices[(i + 1) % len(vertices)]
                bulge = start[2]
                if bulge == 0:
                    cuts.append("line %s %s" % (point(start), point(end)))
                else:
                    centre = bulge_to_arc(start[:2], end[:2], bulge)[0]
                    turn = "ccw" if bulge > 0 else "cw"
                    cuts.append("arc %s %s %s %s" % (point(start), point(end), point(centre), turn))
    return cuts


def save_with_path(doc, name):
    doc.saveas(os.path.join(HERE, name))
    with open(os.path.join(HERE, os.path.splitext(name)[0] + ".path"), "w") as out:
        out.write("\n".join(path_of(doc.modelspace())) + "\n")


def polylines_with_bulges():
    """Closed polylines with arcs between their vertices, as a board outline, a slot and a cam
    are drawn: half circles (bulge 1), counter-clockwise and clockwise corners, an arc of more
    than half a turn (bulge above 1), and a closing segment that is an arc."""
    doc = new_drawing()
    msp = doc.modelspace()
    # A board with rounded corners, the corners as bulges of 0.414 (a quarter turn, tan(22.5)).
    q = math.tan(math.radians(90) / 4)
    msp.add_lwpolyline([(4, 0), (76, 0, q), (80, 4), (80, 46, q), (76, 50), (4, 50, q), (0, 46), (0, 4, q)],
                       format="xyb", close=True, dxfattribs={"layer": "OUTLINE"})
    # A slot with half-circle ends, drawn clockwise: its last bulge closes it.
    msp.add_lwpolyline([(20, 20, -1), (20, 26), (40, 26, -1), (40, 20)], format="xyb", close=True)
    # A cam: a long arc (bulge 3, about 287 degrees) and a diagonal chord back.
    msp.add_lwpolyline([(60, 20, 3), (66.5, 27.25)], format="xyb", close=True)
    # Open, with a bulge on its second vertex and a line after it.
    msp.add_lwpolyline([(10, 60), (20, 60, 0.5), (30, 65)], format="xyb")
    msp.add_line((30, 65), (35, 70))
    save_with_path(doc, "polylines_bulges_r2000.dxf")


def arcs():
    """Arcs of more than half a turn, through zero degrees, of a whole turn, and turned over
    (extrusion 0, 0, -1) as mirrored parts come out of CAD programs."""
    doc = new_drawing()
    msp = doc.modelspace()
    msp.add_arc((10, 10), 5, 30, 300)
    msp.add_arc((30, 10), 4, 300, 200)
    msp.add_arc((50, 10), 6, 0, 360)
    msp.add_arc((70, 10), 3, 90, 450)
    flipped = {"extrusion": (0, 0, -1)}
    msp.add_arc((10, 40), 5, 0, 90, dxfattribs=flipped)
    msp.add_arc((30, 40), 4, 45, 315, dxfattribs=flipped)
    msp.add_arc((50, 40), 6, 0, 360, dxfattribs=flipped)
    msp.add_circle((70, 40), 2.5, dxfattribs=flipped)
    msp.add_line((-70, 42.5), (-60, 42.5))
    save_with_path(doc, "arcs_r2000.dxf")


def not_milled():
    """Entities the program does not mill beside one it does: inserts of a block with an
    attribute, ellipses, a spline, a heavy polyline, a text."""
    doc = new_drawing()
    tag = doc.blocks.new(name="TAG")
    tag.add_circle((0, 0), 1)
    tag.add_attdef("REF", (0, 2), dxfattribs={"height": 1})
    msp = doc.modelspace()
    msp.add_ellipse((0, 0), major_axis=(5, 0), ratio=0.5)
    msp.add_line((0, 0), (10, 0))
    insert = msp.add_blockref("TAG", (20, 20))
    insert.add_auto_attribs({"REF": "R1"})
    msp.add_blockref("TAG", (30, 20))
    msp.add_ellipse((40, 0), major_axis=(0, 3), ratio=0.3)
    msp.add_spline([(0, 0), (5, 5), (10, 0), (15, 5)])
    msp.add_polyline2d([(0, 30), (10, 30), (10, 40)])
    msp.add_text("NOT MILLED", dxfattribs={"insert": (0, 50), "height": 2.5})
    save_with_path(doc, "not_milled_r2000.dxf")


def unaligned():
    """The shapes drawing as CAD programs that do not right-align their group codes write it:
    codes without their leading blanks, some with a blank after them."""
    doc = new_drawing()
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "OUTLINE"})
    msp.add_line((10, 0), (10, 5), dxfattribs={"layer": "OUTLINE"})
    msp.add_circle((5, 5), 2, dxfattribs={"layer": "HOLES"})
    msp.add_arc((20, 20), 5, 0, 90)
    msp.add_lwpolyline([(30, 0, 0.5), (40, 0, -1), (40, 10)], format="xyb", close=True)
    msp.add_line((30, 0), (10, 20))
    save_with_path(doc, "unaligned_codes.dxf")
    name = os.path.join(HERE, "unaligned_codes.dxf")
    with open(name, newline="") as f:
        lines = f.read().split("\n")
    for i in range(0, len(lines) - 1, 2):
        code = lines[i].strip()
        lines[i] = code + " " if code == "0" and i % 4 == 0 else code
    with open(name, "w", newline="") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    shapes()
    board_outline()
    polylines_with_bulges()
    arcs()
    not_milled()
    unaligned()
