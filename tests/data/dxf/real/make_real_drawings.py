#!/usr/bin/python3
"""Writes drawings as three CAD programs export them, each text made by hand in the layout of its
writer, and beside each its cut path in millimetres (the .path format of ../make_fixtures.py:
"line x1 y1 x2 y2", "arc start end centre ccw|cw", "circle centre r"), computed here from the same
numbers:

- LibreCAD (libdxfrw, AutoCAD 2000): "999 dxfrw" comment, a long header, every table, handles,
  owners and AcDb subclass markers, codes right-aligned in three columns, numbers to twelve
  significant digits with ".0" on whole ones. librecad_bracket: lines, arcs, a circle and a
  lightweight polyline. librecad_curves: a cubic SPLINE from control points and knots, a quadratic
  one, a rational one (weights), a whole ELLIPSE and a partial one; its .path holds only its
  LINE, the curves being checked against ezdxf's flattening where they are tested.
- OpenSCAD: "999 DXF from OpenSCAD", AutoCAD R10 (AC1006), only $INSBASE and the extents in the
  header (no unit), closed LWPOLYLINE outlines of faceted circles and a LINE for a two-point
  outline, numbers as a C++ stream writes them (six significant digits, "6.12323e-17" for what
  should be zero).
- KiCad (the Edge.Cuts layer plotted to DXF, millimetres): $ANGBASE, $ANGDIR, $MEASUREMENT 1 and
  $INSUNITS 4, no handles, layers named after colours, LINE, ARC and CIRCLE with Y turned over
  (the page's Y points down), numbers with sixteen decimals and trailing zeros cut.

ezdxf reads: librecad_bracket, librecad_curves, kicad_edge_cuts_mm and openscad_plate (checked with
ezdxf 0.18 and its audit: python3 -c "import ezdxf; ezdxf.readfile(NAME)").
Usage: make_real_drawings.py (writes into its own folder)."""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, lines, cuts, ending="\n"):
    with open(os.path.join(HERE, name + ".dxf"), "w", newline="") as f:
        f.write(ending.join(lines) + ending)
    with open(os.path.join(HERE, name + ".path"), "w") as f:
        f.write("\n".join(cuts) + "\n")


def mm(v):
    text = "%.6f" % v
    return "0.000000" if text == "-0.000000" else text


def at(x, y):
    return mm(x) + " " + mm(y)


def arc_cut(cx, cy, r, start_degrees, end_degrees):
    """An ARC entity's cut: counter-clockwise from its start angle to its end angle."""
    a, b = math.radians(start_degrees), math.radians(end_degrees)
    return "arc %s %s %s ccw" % (at(cx + r * math.cos(a), cy + r * math.sin(a)),
                                 at(cx + r * math.cos(b), cy + r * math.sin(b)), at(cx, cy))


def circle_cut(cx, cy, r):
    return "circle %s %s" % (at(cx, cy), mm(r))


def polygon_cuts(points):
    return ["line %s %s" % (at(*points[i]), at(*points[(i + 1) % len(points)])) for i in range(len(points))]


# ----------------------------------------------------------------------------------------- LibreCAD


def dxfrw_number(v):
    """libdxfrw: twelve significant digits, and ".0" where that leaves no point."""
    text = "%.12g" % v
    return text if ("." in text or "e" in text) else text + ".0"


class Dxfrw:
    """Group codes right-aligned in three columns, as libdxfrw's ASCII writer puts them."""

    def __init__(self):
        self.lines = ["999", "dxfrw 0.6.3"]
        self.handle = 0x30

    def code(self, code, value):
        self.lines += ["%3d" % code, value if isinstance(value, str) else dxfrw_number(value)]

    def codes(self, *pairs):
        for code, value in zip(pairs[0::2], pairs[1::2]):
            self.code(code, value)

    def next_handle(self):
        self.handle += 1
        return "%X" % self.handle

    def entity(self, kind, subclass, layer="0"):
        self.codes(0, kind, 5, self.next_handle(), 330, "1F", 100, "AcDbEntity", 8, layer, 6, "ByLayer",
                   62, "256", 370, "-1", 100, subclass)


def librecad_drawing(body):
    d = Dxfrw()
    d.codes(0, "SECTION", 2, "HEADER", 9, "$ACADVER", 1, "AC1015", 9, "$HANDSEED", 5, "20000",
            9, "$DWGCODEPAGE", 3, "ANSI_1252")
    for name, code, value in [("$INSBASE", 10, 0.0), ("$EXTMIN", 10, 0.0), ("$EXTMAX", 10, 120.0),
                              ("$LIMMIN", 10, 0.0), ("$LIMMAX", 10, 420.0)]:
        d.codes(9, name, code, value, code + 10, value * 297 / 420 if name == "$LIMMAX" else value)
        if name in ("$INSBASE", "$EXTMIN", "$EXTMAX"):
            d.code(30, 0.0)
    for name, code, value in [("$ORTHOMODE", 70, "0"), ("$REGENMODE", 70, "1"), ("$FILLMODE", 70, "1"),
                              ("$QTEXTMODE", 70, "0"), ("$MIRRTEXT", 70, "0"), ("$LTSCALE", 40, 1.0),
                              ("$ATTMODE", 70, "0"), ("$TEXTSIZE", 40, 2.5), ("$TRACEWID", 40, 15.68),
                              ("$TEXTSTYLE", 7, "STANDARD"), ("$CLAYER", 8, "0"), ("$CELTYPE", 6, "BYLAYER"),
                              ("$CECOLOR", 62, "256"), ("$CELTSCALE", 40, 1.0), ("$DISPSILH", 70, "0"),
                              ("$DIMSCALE", 40, 2.5), ("$DIMASZ", 40, 2.5), ("$DIMEXO", 40, 0.625),
                              ("$DIMDLI", 40, 3.75), ("$DIMEXE", 40, 1.25), ("$DIMTXT", 40, 2.5),
                              ("$DIMTSZ", 40, 0.0), ("$DIMSTYLE", 2, "STANDARD"), ("$DIMGAP", 40, 0.625),
                              ("$LUNITS", 70, "2"), ("$LUPREC", 70, "4"), ("$SKETCHINC", 40, 1.0),
                              ("$AUNITS", 70, "0"), ("$AUPREC", 70, "2"), ("$MENU", 1, "."),
                              ("$ELEVATION", 40, 0.0), ("$PELEVATION", 40, 0.0), ("$THICKNESS", 40, 0.0),
                              ("$LIMCHECK", 70, "0"), ("$CHAMFERA", 40, 0.0), ("$CHAMFERB", 40, 0.0),
                              ("$SKPOLY", 70, "0"), ("$USRTIMER", 70, "1"), ("$ANGBASE", 50, 0.0),
                              ("$ANGDIR", 70, "0"), ("$PDMODE", 70, "34"), ("$PDSIZE", 40, 0.0),
                              ("$PLINEWID", 40, 0.0), ("$SPLFRAME", 70, "0"), ("$SPLINETYPE", 70, "2"),
                              ("$SPLINESEGS", 70, "8"), ("$SURFTAB1", 70, "6"), ("$SURFTAB2", 70, "6"),
                              ("$PSLTSCALE", 70, "1"), ("$TREEDEPTH", 70, "3020"), ("$CMLSTYLE", 2, "Standard"),
                              ("$CMLJUST", 70, "0"), ("$CMLSCALE", 40, 20.0), ("$PROXYGRAPHICS", 70, "1"),
                              ("$MEASUREMENT", 70, "1"), ("$CELWEIGHT", 370, "-1"), ("$ENDCAPS", 280, "0"),
                              ("$JOINSTYLE", 280, "0"), ("$LWDISPLAY", 290, "0"), ("$INSUNITS", 70, "4"),
                              ("$HYPERLINKBASE", 1, ""), ("$STYLESHEET", 1, ""), ("$XEDIT", 290, "1"),
                              ("$CEPSNTYPE", 380, "0"), ("$PSTYLEMODE", 290, "1"), ("$EXTNAMES", 290, "1"),
                              ("$PSVPSCALE", 40, 0.0), ("$OLESTARTUP", 290, "0")]:
        d.codes(9, name, code, value)
    d.codes(0, "ENDSEC", 0, "SECTION", 2, "CLASSES", 0, "ENDSEC", 0, "SECTION", 2, "TABLES")
    d.codes(0, "TABLE", 2, "VPORT", 5, "8", 330, "0", 100, "AcDbSymbolTable", 70, "1",
            0, "VPORT", 5, "31", 330, "2", 100, "AcDbSymbolTableRecord", 100, "AcDbViewportTableRecord",
            2, "*ACTIVE", 70, "0", 10, 0.0, 20, 0.0, 11, 1.0, 21, 1.0, 12, 60.0, 22, 40.0, 40, 100.0, 41, 1.5,
            0, "ENDTAB")
    d.codes(0, "TABLE", 2, "LTYPE", 5, "5", 330, "0", 100, "AcDbSymbolTable", 70, "3")
    for handle, name in (("14", "ByBlock"), ("15", "ByLayer"), ("16", "CONTINUOUS")):
        d.codes(0, "LTYPE", 5, handle, 330, "5", 100, "AcDbSymbolTableRecord", 100, "AcDbLinetypeTableRecord",
                2, name, 70, "0", 3, "Solid line" if name == "CONTINUOUS" else "", 72, "65", 73, "0", 40, 0.0)
    d.codes(0, "ENDTAB", 0, "TABLE", 2, "LAYER", 5, "2", 330, "0", 100, "AcDbSymbolTable", 70, "2")
    for handle, name, colour in (("10", "0", "7"), ("17", "outline", "1")):
        d.codes(0, "LAYER", 5, handle, 330, "2", 100, "AcDbSymbolTableRecord", 100, "AcDbLayerTableRecord",
                2, name, 70, "0", 62, colour, 6, "CONTINUOUS", 370, "-3", 390, "F")
    d.codes(0, "ENDTAB", 0, "TABLE", 2, "STYLE", 5, "3", 330, "0", 100, "AcDbSymbolTable", 70, "1",
            0, "STYLE", 5, "4F", 330, "2", 100, "AcDbSymbolTableRecord", 100, "AcDbTextStyleTableRecord",
            2, "Standard", 70, "0", 40, 0.0, 41, 1.0, 50, 0.0, 71, "0", 42, 1.0, 3, "txt", 4, "",
            0, "ENDTAB")
    for handle, table in (("6", "VIEW"), ("7", "UCS")):
        d.codes(0, "TABLE", 2, table, 5, handle, 330, "0", 100, "AcDbSymbolTable", 70, "0", 0, "ENDTAB")
    d.codes(0, "TABLE", 2, "APPID", 5, "9", 330, "0", 100, "AcDbSymbolTable", 70, "1",
            0, "APPID", 5, "12", 330, "9", 100, "AcDbSymbolTableRecord", 100, "AcDbRegAppTableRecord",
            2, "ACAD", 70, "0", 0, "ENDTAB")
    d.codes(0, "TABLE", 2, "DIMSTYLE", 5, "A", 330, "0", 100, "AcDbSymbolTable", 70, "1",
            100, "AcDbDimStyleTable", 71, "1", 0, "DIMSTYLE", 105, "4E", 330, "A", 100, "AcDbSymbolTableRecord",
            100, "AcDbDimStyleTableRecord", 2, "Standard", 70, "0", 40, 1.0, 41, 2.5, 42, 0.625, 0, "ENDTAB")
    d.codes(0, "TABLE", 2, "BLOCK_RECORD", 5, "1", 330, "0", 100, "AcDbSymbolTable", 70, "2")
    for handle, name in (("1F", "*Model_Space"), ("1E", "*Paper_Space")):
        d.codes(0, "BLOCK_RECORD", 5, handle, 330, "1", 100, "AcDbSymbolTableRecord",
                100, "AcDbBlockTableRecord", 2, name, 70, "0", 280, "1", 281, "0")
    d.codes(0, "ENDTAB", 0, "ENDSEC", 0, "SECTION", 2, "BLOCKS")
    for begin, end, owner, name in (("20", "21", "1F", "*Model_Space"), ("1C", "1D", "1E", "*Paper_Space")):
        d.codes(0, "BLOCK", 5, begin, 330, owner, 100, "AcDbEntity", 8, "0", 100, "AcDbBlockBegin", 2, name,
                70, "0", 10, 0.0, 20, 0.0, 30, 0.0, 3, name, 1, "",
                0, "ENDBLK", 5, end, 330, owner, 100, "AcDbEntity", 8, "0", 100, "AcDbBlockEnd")
    d.codes(0, "ENDSEC", 0, "SECTION", 2, "ENTITIES")
    body(d)
    d.codes(0, "ENDSEC", 0, "SECTION", 2, "OBJECTS", 0, "DICTIONARY", 5, "C", 330, "0", 100, "AcDbDictionary",
            281, "1", 3, "ACAD_GROUP", 350, "D", 0, "DICTIONARY", 5, "D", 330, "C", 100, "AcDbDictionary",
            281, "1", 0, "ENDSEC", 0, "EOF")
    return d.lines


def dxfrw_line(d, x1, y1, x2, y2, layer="outline"):
    d.entity("LINE", "AcDbLine", layer)
    d.codes(10, x1, 20, y1, 30, 0.0, 11, x2, 21, y2, 31, 0.0)
    return "line %s %s" % (at(x1, y1), at(x2, y2))


def librecad_bracket():
    """A bracket: an outline of lines with two rounded corners (ARC), a slot as a lightweight
    polyline with bulges, and a hole."""
    cuts = []

    def body(d):
        cuts.append(dxfrw_line(d, 10, 0, 90, 0))
        d.entity("ARC", "AcDbCircle", "outline")
        d.codes(10, 90.0, 20, 10.0, 30, 0.0, 40, 10.0, 100, "AcDbArc", 50, 270.0, 51, 0.0)
        cuts.append(arc_cut(90, 10, 10, -90, 0))
        cuts.append(dxfrw_line(d, 100, 10, 100, 50))
        cuts.append(dxfrw_line(d, 100, 50, 10, 50))
        cuts.append(dxfrw_line(d, 10, 50, 0, 40))
        cuts.append(dxfrw_line(d, 0, 40, 0, 10))
        d.entity("ARC", "AcDbCircle", "outline")
        d.codes(10, 10.0, 20, 10.0, 30, 0.0, 40, 10.0, 100, "AcDbArc", 50, 180.0, 51, 270.0)
        cuts.append(arc_cut(10, 10, 10, 180, 270))
        d.entity("CIRCLE", "AcDbCircle", "outline")
        d.codes(10, 25.5, 20, 25.25, 30, 0.0, 40, 4.2)
        cuts.append(circle_cut(25.5, 25.25, 4.2))
        # The slot: straight sides, half-circle ends (bulge 1), closed.
        d.entity("LWPOLYLINE", "AcDbPolyline", "outline")
        d.codes(90, "4", 70, "1", 43, 0.0, 10, 50.0, 20, 20.0, 10, 80.0, 20, 20.0, 42, 1.0,
                10, 80.0, 20, 30.0, 10, 50.0, 20, 30.0, 42, 1.0)
        cuts.extend(["line %s %s" % (at(50, 20), at(80, 20)), "arc %s %s %s ccw" % (at(80, 20), at(80, 30), at(80, 25)),
                     "line %s %s" % (at(80, 30), at(50, 30)), "arc %s %s %s ccw" % (at(50, 30), at(50, 20), at(50, 25))])

    write("librecad_bracket", librecad_drawing(body), cuts)


def librecad_curves():
    """Splines and ellipses as libdxfrw writes them, and one line."""
    cuts = []

    def spline(d, degree, knots, points, weights=None):
        d.entity("SPLINE", "AcDbSpline", "outline")
        d.codes(210, 0.0, 220, 0.0, 230, 1.0, 70, "12" if weights else "8", 71, str(degree), 72, str(len(knots)),
                73, str(len(points)), 74, "0", 42, 0.0000001, 43, 0.0000001, 44, 0.0000000001)
        for k in knots:
            d.code(40, k)
        for w in weights or []:
            d.code(41, w)
        for x, y in points:
            d.codes(10, x, 20, y, 30, 0.0)

    def ellipse(d, cx, cy, ax, ay, ratio, start, end):
        d.entity("ELLIPSE", "AcDbEllipse", "outline")
        d.codes(10, cx, 20, cy, 30, 0.0, 11, ax, 21, ay, 31, 0.0, 210, 0.0, 220, 0.0, 230, 1.0,
                40, ratio, 41, start, 42, end)

    def body(d):
        cuts.append(dxfrw_line(d, 0, 0, 20, 0))
        spline(d, 3, [0, 0, 0, 0, 1, 2, 2, 2, 2], [(20, 0), (30, 10), (45, -5), (55, 12), (70, 0)])
        spline(d, 2, [0, 0, 0, 0.5, 1, 1, 1], [(0, 30), (10, 45), (25, 30), (40, 45)])
        spline(d, 2, [0, 0, 0, 1, 1, 1], [(50, 30), (50, 50), (70, 50)], weights=[1, 0.7071067811865476, 1])
        ellipse(d, 100.0, 20.0, 15.0, 5.0, 0.5, 0.0, 2 * math.pi)
        ellipse(d, 100.0, 50.0, 0.0, 10.0, 0.4, 0.5, 4.0)

    write("librecad_curves", librecad_drawing(body), cuts)


# ----------------------------------------------------------------------------------------- OpenSCAD


def stream_number(v):
    """A C++ stream's default: six significant digits, an exponent for the very small."""
    return "%g" % v


def openscad_plate():
    """A plate of 60 by 40 mm centred on the origin, with rounded corners ($fn = 24), three holes
    of radius 1.6 ($fn = 16), one at the origin, and a two-point outline (a LINE). The circles'
    points computed as OpenSCAD does, so that the hole at the origin has 9.79717e-17 and the like
    where the exact value is 0."""
    def circle_points(cx, cy, r, fn):
        return [(cx + r * math.cos(2 * math.pi * i / fn), cy + r * math.sin(2 * math.pi * i / fn)) for i in range(fn)]

    outline = []
    for (cx, cy), first in (((25, -15), 18), ((25, 15), 0), ((-25, 15), 6), ((-25, -15), 12)):
        corner = circle_points(cx, cy, 5, 24)
        outline += [corner[(first + i) % 24] for i in range(7)]
    outlines = [outline] + [circle_points(cx, 0, 1.6, 16) for cx in (-18, 0, 18)]
    # The written numbers, read back: the path follows what the file says.
    written = [[(float(stream_number(x)), float(stream_number(y))) for x, y in o] for o in outlines]
    xs = [x for o in written for x, _ in o]
    ys = [y for o in written for _, y in o]
    out = ["999", "DXF from OpenSCAD", "  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1006",
           "  9", "$INSBASE", " 10", "0.0", " 20", "0.0", " 30", "0.0"]
    for name, x, y in (("$EXTMIN", min(xs), min(ys)), ("$EXTMAX", max(xs), max(ys)),
                       ("$LINMIN", min(xs), min(ys)), ("$LINMAX", max(xs), max(ys))):
        out += ["  9", name, " 10", stream_number(x), " 20", stream_number(y)]
    out += ["  0", "ENDSEC", "  0", "SECTION", "  2", "TABLES",
            "  0", "TABLE", "  2", "LTYPE", " 70", "1",
            "  0", "LTYPE", "  2", "CONTINUOUS", " 70", "64", "  3", "Solid line", " 72", "65", " 73", "0",
            " 40", "0.000000", "  0", "ENDTAB",
            "  0", "TABLE", "  2", "LAYER", " 70", "6",
            "  0", "LAYER", "  2", "0", " 70", "64", " 62", "7", "  6", "CONTINUOUS", "  0", "ENDTAB",
            "  0", "TABLE", "  2", "STYLE", " 70", "0", "  0", "ENDTAB", "  0", "ENDSEC",
            "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"]
    cuts = []
    for points in written:
        out += ["  0", "LWPOLYLINE", "100", "AcDbEntity", "  8", "0", "100", "AcDbPolyline",
                " 90", str(len(points)), " 70", "1"]
        for x, y in points:
            out += [" 10", stream_number(x), " 20", stream_number(y)]
        cuts += polygon_cuts(points)
    out += ["  0", "LINE", "100", "AcDbEntity", "  8", "0", "100", "AcDbLine",
            " 10", "-10", " 20", "-12", " 11", "10", " 21", "-12"]
    cuts.append("line %s %s" % (at(-10, -12), at(10, -12)))
    out += ["  0", "ENDSEC", "  0", "EOF"]
    write("openscad_plate", out, cuts)


# -------------------------------------------------------------------------------------------- KiCad


def kicad_number(v):
    """Sixteen decimals, trailing zeros cut: a whole number keeps its point ("100.")."""
    text = ("%.16f" % v).rstrip("0")
    return "0." if text in ("-0.", "0.") else text


def kicad_edge_cuts_mm():
    """A board's Edge.Cuts in millimetres at KiCad's page place (X about 100 to 160, Y turned over
    so the board lies at -60 to -100): lines, corner arcs of 3 mm, a notch with a half-circle
    arc, and two mounting holes."""
    out = ["  0", "SECTION", "  2", "HEADER", "  9", "$ANGBASE", "  50", "0.0", "  9", "$ANGDIR", "  70", "1",
           "  9", "$MEASUREMENT", "  70", "1", "  9", "$INSUNITS", "  70", "4", "  0", "ENDSEC",
           "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", "  70", "4"]
    for name, description, count, length, dashes in (
            ("CONTINUOUS", "Solid line", "0", "0.0", []),
            ("DASHDOT", "Dash Dot ____ _ ____ _", "4", "2.0", ["1.25", "-0.25", "0.25", "-0.25"]),
            ("DASHED", "Dashed __ __ __ __ __", "2", "0.75", ["0.5", "-0.25"]),
            ("DOTTED", "Dotted .  .  .  .", "2", "0.2", ["0.0", "-0.2"])):
        out += ["  0", "LTYPE", "  2", name, "  70", "0", "  3", description, "  72", "65", "  73", count,
                "  40", length]
        for dash in dashes:
            out += ["  49", dash]
    out += ["  0", "ENDTAB", "  0", "TABLE", "  2", "STYLE", "  70", "4"]
    for name, oblique in (("KICAD", "0"), ("KICADB", "0"), ("KICADI", "15"), ("KICADBI", "15")):
        out += ["  0", "STYLE", "  2", name, "  70", "0", "  40", "0", "  41", "1", "  42", "1", "  50", oblique,
                "  71", "0", "  3", "isocp.shx"]
    out += ["  0", "ENDTAB", "  0", "TABLE", "  2", "LAYER", "  70", "3"]
    for name, colour in (("BLACK", "7"), ("RED", "1"), ("YELLOW", "2")):
        out += ["  0", "LAYER", "  2", name, "  70", "0", "  62", colour, "  6", "CONTINUOUS"]
    out += ["  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS", "  0", "ENDSEC",
            "  0", "SECTION", "  2", "ENTITIES"]
    cuts = []

    def line(x1, y1, x2, y2):
        out.extend(["  0", "LINE", "  8", "YELLOW", "  6", "CONTINUOUS", " 10", kicad_number(x1),
                    " 20", kicad_number(-y1), " 11", kicad_number(x2), " 21", kicad_number(-y2)])
        cuts.append("line %s %s" % (at(x1, -y1), at(x2, -y2)))

    def arc(cx, cy, r, start, end):
        # Angles as the drawing has them after the turn-over: counter-clockwise from start to end.
        out.extend(["  0", "ARC", "  8", "YELLOW", "  6", "CONTINUOUS", " 10", kicad_number(cx),
                    " 20", kicad_number(-cy), " 40", kicad_number(r), " 50", "%.8f" % start, " 51", "%.8f" % end])
        cuts.append(arc_cut(cx, -cy, r, start, end))

    # Page coordinates (Y down): the board from 100,60 to 160,100.
    line(103, 100, 157, 100)
    arc(157, 97, 3, 270, 360)
    line(160, 97, 160, 63)
    arc(157, 63, 3, 0, 90)
    line(157, 60, 136, 60)
    arc(130, 60, 6, 0, 180)  # the notch, half a turn
    line(124, 60, 103, 60)
    arc(103, 63, 3, 90, 180)
    line(100, 63, 100, 97)
    arc(103, 97, 3, 180, 270)
    for cx, cy in ((105.5, 95.5), (154.5, 65.5)):
        out.extend(["  0", "CIRCLE", "  8", "YELLOW", "  6", "CONTINUOUS", " 10", kicad_number(cx),
                    " 20", kicad_number(-cy), " 40", kicad_number(1.6)])
        cuts.append(circle_cut(cx, -cy, 1.6))
    out += ["  0", "ENDSEC", "  0", "EOF"]
    write("kicad_edge_cuts_mm", out, cuts)


if __name__ == "__main__":
    librecad_bracket()
    librecad_curves()
    openscad_plate()
    kicad_edge_cuts_mm()
