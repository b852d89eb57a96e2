#!/usr/bin/python3
"""Writes the DXF test drawings with ezdxf, an independent writer of AutoCAD 2000 (R2000) files.

Run with Debian's Python, which has python3-ezdxf:  /usr/bin/python3 make_fixtures.py
The drawings are committed; run this again only to change them, then update the expected
programs in tests/core/dxf/dxf_fixture_test.cpp.

Every drawing is in millimetres ($INSUNITS 4) unless it is about units. Beside some drawings a
NAME.path file holds the path that ezdxf itself reads from the drawing, in millimetres, one cut a
line, for the tests that compare it with what LinuxCNC's interpreter makes of the program:
  line X1 Y1 X2 Y2
  arc X1 Y1 X2 Y2 CX CY ccw|cw      (from (X1, Y1) to (X2, Y2) about (CX, CY); a whole turn when
                                     the two ends are the same point)
  circle CX CY R
"""
import io
import math
import os

import ezdxf
from ezdxf import units
from ezdxf.math import OCS, bulge_to_arc

HERE = os.path.dirname(os.path.abspath(__file__))


def new_drawing(drawing_units=units.MM):
    doc = ezdxf.new("R2000", units=drawing_units)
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


def path_of(msp, mm=1.0):
    """The cuts of the entities the milling program follows, in file order, in world coordinates
    as ezdxf reads them (extrusion and bulges included), times mm, the millimetres of a unit."""
    def at(p):
        return point((p[0] * mm, p[1] * mm))

    cuts = []
    for e in msp:
        kind = e.dxftype()
        if kind == "INSERT":
            # The block's entities where the insert places them, as ezdxf places them.
            cuts.extend(path_of(list(e.virtual_entities()), mm))
        elif kind == "LINE":
            cuts.append("line %s %s" % (at(e.dxf.start), at(e.dxf.end)))
        elif kind == "CIRCLE":
            centre = e.ocs().to_wcs(e.dxf.center)
            cuts.append("circle %s %s" % (at(centre), number(e.dxf.radius * mm)))
        elif kind == "ARC":
            centre = e.ocs().to_wcs(e.dxf.center)
            turn = "ccw" if e.dxf.extrusion.z > 0 else "cw"
            cuts.append("arc %s %s %s %s" % (at(e.start_point), at(e.end_point), at(centre), turn))
        elif kind == "LWPOLYLINE":
            cuts.extend(polyline_cuts(list(e.get_points("xyb")), e.closed, e.dxf.extrusion, at))
        elif kind == "POLYLINE" and e.is_2d_polyline:
            # Control points of a spline frame (vertex flag 16) are not on the curve.
            vertices = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in e.vertices
                        if not v.dxf.flags & 16]
            cuts.extend(polyline_cuts(vertices, e.is_closed, e.dxf.extrusion, at))
    return cuts


def polyline_cuts(vertices, closed, extrusion, at):
    """The cuts of a 2D polyline from its (x, y, bulge) vertices. Vertices and bulge centres lie
    in the polyline's own coordinate system; seen from below (extrusion Z negative) its arcs turn
    the other way."""
    ocs = OCS(extrusion)
    cuts = []
    count = len(vertices) if closed else len(vertices) - 1
    for i in range(count):
        start, end = vertices[i], vertices[(i + 1) % len(vertices)]
        bulge = start[2]
        start_wcs, end_wcs = ocs.to_wcs((start[0], start[1])), ocs.to_wcs((end[0], end[1]))
        if bulge == 0:
            cuts.append("line %s %s" % (at(start_wcs), at(end_wcs)))
        else:
            centre = ocs.to_wcs(bulge_to_arc(start[:2], end[:2], bulge)[0])
            turn = "ccw" if (bulge > 0) == (extrusion.z > 0) else "cw"
            cuts.append("arc %s %s %s %s" % (at(start_wcs), at(end_wcs), at(centre), turn))
    return cuts


def write_path(name, cuts):
    with open(os.path.join(HERE, os.path.splitext(name)[0] + ".path"), "w") as out:
        out.write("\n".join(cuts) + "\n")


def save_with_path(doc, name):
    doc.saveas(os.path.join(HERE, name))
    mm = units.conversion_factor(doc.units, units.MM) if doc.units != units.InsertUnits.Unitless else 1.0
    write_path(name, path_of(doc.modelspace(), mm))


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


def units_inches():
    """A plate drawn in inches ($INSUNITS 1), as a CAD program set to imperial units saves it:
    2 by 1.5 inches with rounded corners (a closed polyline with quarter-turn bulges), a mounting
    hole, a line and an arc."""
    doc = new_drawing(units.IN)
    msp = doc.modelspace()
    q = math.tan(math.radians(90) / 4)
    msp.add_lwpolyline([(0.125, 0), (1.875, 0, q), (2, 0.125), (2, 1.375, q), (1.875, 1.5), (0.125, 1.5, q),
                        (0, 1.375), (0, 0.125, q)], format="xyb", close=True, dxfattribs={"layer": "OUTLINE"})
    msp.add_circle((0.25, 0.25), 0.0625, dxfattribs={"layer": "HOLES"})
    msp.add_line((0.5, 0.75), (1.5, 0.75))
    msp.add_arc((1, 0.75), 0.5, 0, 90)
    save_with_path(doc, "units_inches_r2000.dxf")


def units_centimetres():
    """A bracket drawn in centimetres ($INSUNITS 5): two joined lines, a hole, an arc and an open
    polyline with an arc between its vertices."""
    doc = new_drawing(units.CM)
    msp = doc.modelspace()
    msp.add_line((0, 0), (8, 0))
    msp.add_line((8, 0), (8, 5))
    msp.add_circle((4, 2.5), 1.2)
    msp.add_arc((2, 2), 0.5, 90, 180)
    msp.add_lwpolyline([(0, 6), (3, 6, 0.5), (5, 7.5)], format="xyb")
    save_with_path(doc, "units_centimetres_r2000.dxf")


def kicad_number(v):
    """Numbers as KiCad's DXF plot writes them: sixteen decimals, trailing zeros cut, so that a
    whole number keeps its point ("100.")."""
    text = ("%.16f" % v).rstrip("0")
    return "0." if text in ("-0.", "0.") else text


def kicad_inches():
    """A board outline as KiCad's DXF plot writes it in inches, a text made by hand: a header with
    $MEASUREMENT 0 (imperial) and no $INSUNITS, right-aligned codes, layer names as colours, Y
    turned to point up (the page's Y points down), four lines, a corner arc and a hole."""
    out = ["  0", "SECTION", "  2", "HEADER", "  9", "$ANGBASE", "  50", "0.0", "  9", "$ANGDIR", "  70", "1",
           "  9", "$MEASUREMENT", "  70", "0", "  0", "ENDSEC",
           "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", " 70", "1",
           "  0", "LTYPE", "  2", "CONTINUOUS", " 70", "0", "  3", "Solid line", " 72", "65", " 73", "0", " 40", "0.0",
           "  0", "ENDTAB", "  0", "TABLE", "  2", "LAYER", " 70", "1",
           "  0", "LAYER", "  2", "BLACK", " 70", "0", " 62", "7", "  6", "CONTINUOUS",
           "  0", "ENDTAB", "  0", "ENDSEC",
           "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC",
           "  0", "SECTION", "  2", "ENTITIES"]
    cuts = []

    def line(x1, y1, x2, y2):
        out.extend(["  0", "LINE", "  8", "BLACK", "  6", "CONTINUOUS", "100", "AcDbLine",
                    " 10", kicad_number(x1), " 20", kicad_number(-y1), " 30", "0",
                    " 11", kicad_number(x2), " 21", kicad_number(-y2), " 31", "0"])
        cuts.append("line %s %s" % (point((x1, -y1)), point((x2, -y2))))

    # The page's Y points down: the board's top edge is at y 0.5, its bottom at 1.7 inches.
    line(0.5, 1.7, 2.4, 1.7)
    line(2.4, 1.7, 2.4, 0.7)
    out.extend(["  0", "ARC", "  8", "BLACK", "  6", "CONTINUOUS", "100", "AcDbCircle",
                " 10", kicad_number(2.2), " 20", kicad_number(-0.7), " 30", "0", " 40", kicad_number(0.2),
                "100", "AcDbArc", " 50", "0.", " 51", "90."])
    cuts.append("arc %s %s %s ccw" % (point((2.4, -0.7)), point((2.2, -0.5)), point((2.2, -0.7))))
    line(2.2, 0.5, 0.5, 0.5)
    line(0.5, 0.5, 0.5, 1.7)
    out.extend(["  0", "CIRCLE", "  8", "BLACK", "  6", "CONTINUOUS", "100", "AcDbCircle",
                " 10", kicad_number(0.7), " 20", kicad_number(-1.5), " 30", "0", " 40", kicad_number(0.0625)])
    cuts.append("circle %s %s" % (point((0.7, -1.5)), number(0.0625)))
    out.extend(["  0", "ENDSEC", "  0", "EOF"])
    with open(os.path.join(HERE, "kicad_inches.dxf"), "w", newline="") as f:
        f.write("\n".join(out) + "\n")
    write_path("kicad_inches.dxf", cuts)


def extruded_polylines():
    """Lightweight polylines seen from below (extrusion 0, 0, -1), as CAD programs save mirrored
    parts: a closed outline with counter-clockwise and clockwise arcs, and an open slot end of
    half a turn; a line drawn from above meets the outline's mirrored corner."""
    doc = new_drawing()
    msp = doc.modelspace()
    flipped = {"extrusion": (0, 0, -1)}
    msp.add_lwpolyline([(10, 10, 0.5), (30, 10), (30, 20, -0.4142), (20, 25)], format="xyb", close=True,
                       dxfattribs=flipped)
    msp.add_lwpolyline([(40, 0, 1), (50, 0), (50, 8)], format="xyb", dxfattribs=flipped)
    msp.add_line((-30, 10), (-30, 0))
    save_with_path(doc, "extruded_polylines_r2000.dxf")


def arcs_near_half_turn():
    """Arcs whose sweep lies near half a turn, with centres and radii off the thousandths, where
    the ends and R rounded to thousandths leave a controller to put the centre far from where it
    belongs; one of them seen from below; and polyline arcs of bulges near 1 (half a turn)."""
    doc = new_drawing()
    msp = doc.modelspace()
    sweeps = [151, 165, 175, 179, 179.5, 179.9, 179.97, 180, 180.03, 180.1, 181, 185, 195, 209]
    for i, sweep in enumerate(sweeps):
        centre = (10 + 25 * (i % 5) + 0.12345, 10 + 25 * (i // 5) + 0.06789)
        start = 17.3 * i
        msp.add_arc(centre, 9.87654 + 0.1 * i, start, start + sweep)
    # Where the rounding happens to fall worst (found by trying many arcs): with its ends and R
    # rounded, each of these has its centre 0.14 to 0.18 mm away on a controller.
    for centre, r, start, sweep in [((53.025, 88.4475), 24.573, 48.6, 180), ((58.3638, 94.0849), 22.7056, 310.8, 180.05),
                                    ((14.8885, 47.9051), 24.6061, 239.3, 179.9),
                                    ((73.1722, 72.8594), 24.1026, 228.8, 179.95),
                                    ((2.9248, 55.0367), 24.9526, 231.7, 180.1)]:
        msp.add_arc((centre[0] + 150, centre[1]), r, start, start + sweep)
    msp.add_arc((-20.1234, 10.5678), 7.7777, 10, 189.9, dxfattribs={"extrusion": (0, 0, -1)})
    for i, bulge in enumerate([0.77, 0.95, 0.999, 1.0, 1.001, 1.05, 1.3]):
        y = 100 + 12 * i
        msp.add_lwpolyline([(0.1234, y + 0.0011, bulge), (17.6543, y + 1.2345)], format="xyb")
    save_with_path(doc, "arcs_near_half_turn_r2000.dxf")


def truncated():
    """A drawing cut short inside a polyline, as a copy or download that broke off leaves it: the
    file ends on the group code of a vertex's Y, without its value."""
    doc = new_drawing()
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_circle((5, 5), 2)
    msp.add_lwpolyline([(20, 0), (30, 0), (30, 10), (20, 10)], close=True)
    stream = io.StringIO()
    doc.write(stream)
    text = stream.getvalue()
    polyline = text.index("\nLWPOLYLINE\n")
    third_vertex = text.index(" 10\n30.0\n 20\n10.0\n", polyline)
    with open(os.path.join(HERE, "truncated_r2000.dxf"), "w", newline="") as f:
        f.write(text[:third_vertex + len(" 10\n30.0\n 20\n")])
    write_path("truncated_r2000.dxf", ["line 0.000000 0.000000 10.000000 0.000000",
                                      "circle 5.000000 5.000000 2.000000",
                                      "line 20.000000 0.000000 30.000000 0.000000"])


if __name__ == "__main__":
    shapes()
    board_outline()
    polylines_with_bulges()
    arcs()
    not_milled()
    unaligned()
    units_inches()
    units_centimetres()
    kicad_inches()
    extruded_polylines()
    arcs_near_half_turn()
    truncated()
