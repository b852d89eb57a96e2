#!/usr/bin/python3
"""Writes the DXF test drawings of blocks, points, ellipses and splines with ezdxf, as AutoCAD R12,
2000 and 2018 files, each with its NAME.flat: the drawing's geometry as ezdxf itself flattens it.

Run with Debian's Python, which has python3-ezdxf:  /usr/bin/python3 make_block_and_curve_fixtures.py
The drawings are committed; run this again only to change them, then update the tests that read
them (tests/core/dxf/dxf_block_and_curve_fixture_test.cpp, the rs274 comparison).

NAME.flat holds, in millimetres, one entity a line, inserts replaced by their block's entities
(ezdxf's virtual_entities, nested inserts too):
  path X1 Y1 X2 Y2 ...     the entity's outline, flattened by ezdxf to within 0.001 mm
  arc CX CY R              beside the path of a circle or arc that stays one (a block's circle
                           under a uniform scale): the centre and radius a controller must be given
  point X Y                a POINT, drilled
It also rewrites shapes_r2000.path, whose drawing holds an insert, and writes not_milled_r2000.flat
(both drawings come from make_fixtures.py).
"""
import math
import os

import ezdxf
from ezdxf import path as ezpath
from ezdxf import units

from make_fixtures import HERE, number, path_of, write_path

FLATTENING = 0.001


def world_entities(entities):
    """The entities as they stand in the drawing, each insert replaced by its block's entities."""
    for e in entities:
        if e.dxftype() == "INSERT":
            for each in e.multi_insert() if e.mcount > 1 else [e]:
                yield from world_entities(list(each.virtual_entities()))
        else:
            yield e


def spline_points(spline):
    """ezdxf's own evaluation of a spline whose knots do not clamp it (a closed, periodic one) over
    the knots where its basis sums to one, as CAD programs draw it: ezdxf 0.18's flattening runs
    over the whole knot vector and leaves the curve there. Nothing for a clamped spline."""
    if not spline.control_point_count():
        return None
    tool = spline.construction_tool()
    knots, degree = tool.knots(), tool.degree
    first, last = knots[degree], knots[len(knots) - degree - 1]
    if knots[0] == first and knots[-1] == last:
        return None
    steps = 4000
    return list(tool.points([first + (last - first) * i / steps for i in range(steps + 1)]))


def flat_lines(msp):
    lines = []
    for e in world_entities(msp):
        kind = e.dxftype()
        if kind == "POINT":
            lines.append("point %s %s" % (number(e.dxf.location.x), number(e.dxf.location.y)))
            continue
        if kind not in ("LINE", "CIRCLE", "ARC", "ELLIPSE", "SPLINE", "LWPOLYLINE", "POLYLINE"):
            continue
        points = spline_points(e) if kind == "SPLINE" else None
        if points is None:
            points = list(ezpath.make_path(e).flattening(FLATTENING))
        lines.append("path " + " ".join("%s %s" % (number(p.x), number(p.y)) for p in points))
        if kind in ("CIRCLE", "ARC"):
            centre = e.ocs().to_wcs(e.dxf.center)
            lines.append("arc %s %s %s" % (number(centre.x), number(centre.y), number(e.dxf.radius)))
    return lines


def save_with_flat(doc, name):
    doc.saveas(os.path.join(HERE, name))
    with open(os.path.join(HERE, os.path.splitext(name)[0] + ".flat"), "w") as out:
        out.write("\n".join(flat_lines(doc.modelspace())) + "\n")


def new_drawing(version):
    doc = ezdxf.new(version)
    if version != "R12":
        doc.units = units.MM
    doc.layers.add("PADS", color=1)
    return doc


def blocks(version):
    """A pad block (a circle, an arc, a line and a polyline with a bulge) placed by a part block
    three times, plain, mirrored (X scale -1) and turned; the part placed twice, once turned and
    scaled 2, once mirrored in Y; the pad scaled 2 by 1 (its circle an ellipse), and a 3 by 2
    array of it turned 10 degrees. The part block's base point is not its origin; the pad's
    entities lie on layer 0 and so take the layer of the insert that places them."""
    doc = new_drawing(version)
    pad = doc.blocks.new(name="PAD")
    pad.add_circle((0, 0), 1.5)
    pad.add_arc((0, 0), 2.5, 20, 160)
    pad.add_line((-2, -2), (2, -2))
    if version == "R12":
        pad.add_polyline2d([(2, -2, 0, 0, 0.5), (3, 0, 0, 0, 0)], format="xyseb")
    else:
        pad.add_lwpolyline([(2, -2, 0.5), (3, 0)], format="xyb")
    part = doc.blocks.new(name="PART", base_point=(5, 5))
    part.add_blockref("PAD", (10, 10))
    part.add_blockref("PAD", (20, 10), dxfattribs={"xscale": -1})
    part.add_blockref("PAD", (15, 20), dxfattribs={"rotation": 30})
    part.add_line((5, 5), (25, 5))
    msp = doc.modelspace()
    msp.add_blockref("PART", (40, 0), dxfattribs={"rotation": 15, "xscale": 2, "yscale": 2, "layer": "PADS"})
    msp.add_blockref("PART", (0, 80), dxfattribs={"yscale": -1})
    msp.add_blockref("PAD", (100, 10), dxfattribs={"xscale": 2, "yscale": 1})
    array = msp.add_blockref("PAD", (100, 40), dxfattribs={"rotation": 10})
    array.grid(size=(2, 3), spacing=(8, 6))
    save_with_flat(doc, "blocks_%s.dxf" % version.lower())


def curves(version):
    """Ellipses whole, partial and turned, one seen from below (extrusion 0, 0, -1); splines of
    degree 2 and 3 from control points, a rational one (a quarter circle by weights), one through
    fit points, a closed one; and points."""
    doc = new_drawing(version)
    msp = doc.modelspace()
    msp.add_ellipse((10, 10), major_axis=(6, 0), ratio=0.5)
    msp.add_ellipse((30, 10), major_axis=(4, 3), ratio=0.4, start_param=0.3, end_param=4.0)
    msp.add_ellipse((50, 10), major_axis=(0, 5), ratio=0.6, start_param=5.5, end_param=1.0)
    msp.add_ellipse((70, 10), major_axis=(5, 1), ratio=0.3, start_param=0, end_param=2.5,
                    dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_open_spline([(0, 30), (5, 40), (10, 30), (15, 40), (20, 30)], degree=2)
    msp.add_open_spline([(30, 30), (32, 40), (38, 42), (44, 31), (50, 35), (52, 30)], degree=3)
    s = math.sqrt(0.5)
    msp.add_rational_spline([(70, 30), (80, 30), (80, 40)], weights=[1, s, 1], degree=2,
                            knots=[0, 0, 0, 1, 1, 1])
    msp.add_spline([(0, 50), (10, 55), (20, 48), (30, 56)])
    closed = msp.add_spline()
    closed.set_closed([(40, 50, 0), (50, 50, 0), (50, 60, 0), (40, 60, 0)], degree=3)
    msp.add_point((5, 70))
    msp.add_point((15.25, 72.125))
    msp.add_line((20, 70), (30, 70))
    save_with_flat(doc, "curves_%s.dxf" % version.lower())


def shapes_path_and_not_milled_flat():
    """The shapes drawing's path, now with its insert's line and circle; the flattened geometry
    of the drawing of entities once not milled (both written by make_fixtures.py)."""
    doc = ezdxf.readfile(os.path.join(HERE, "shapes_r2000.dxf"))
    write_path("shapes_r2000.dxf", path_of(doc.modelspace()))
    doc = ezdxf.readfile(os.path.join(HERE, "not_milled_r2000.dxf"))
    with open(os.path.join(HERE, "not_milled_r2000.flat"), "w") as out:
        out.write("\n".join(flat_lines(doc.modelspace())) + "\n")


if __name__ == "__main__":
    for each in ("R12", "R2000", "R2018"):
        blocks(each)
    for each in ("R2000", "R2018"):
        curves(each)
    shapes_path_and_not_milled_flat()
