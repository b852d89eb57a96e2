#!/usr/bin/python3
"""Writes the DXF test drawings of old-style polylines and of layers with ezdxf, as AutoCAD R12
and AutoCAD 2000 files, each with its NAME.path (see make_fixtures.py for the format).

Run with Debian's Python, which has python3-ezdxf:  /usr/bin/python3 make_entity_fixtures.py
The drawings are committed; run this again only to change them, then update the tests that read
them (tests/core/dxf/dxf_entity_fixture_test.cpp, the rs274 comparison, the cli golden).
"""
import math
import os

import ezdxf
from ezdxf import units

from make_fixtures import HERE, path_of, save_with_path, write_path


def new_drawing(version):
    doc = ezdxf.new(version)
    if version != "R12":
        doc.units = units.MM
    doc.layers.add("OUTLINE", color=1)
    doc.layers.add("HOLES", color=3)
    doc.layers.add("ENGRAVE", color=5)
    return doc


def old_style_polylines(version):
    """2D POLYLINE entities with their VERTEX records and SEQEND, as LibreCAD, QCAD and older
    AutoCAD write them: a closed board outline with rounded corners (quarter-turn bulges), an open
    slot end of half a turn and an arc of more than half a turn, one seen from below (extrusion
    0, 0, -1), a line that goes on from the last one's end; and a 3D polyline and a polyface
    mesh, which are not milled."""
    doc = new_drawing(version)
    msp = doc.modelspace()
    q = math.tan(math.radians(90) / 4)
    msp.add_polyline2d([(4, 0, 0, 0, 0), (76, 0, 0, 0, q), (80, 4, 0, 0, 0), (80, 46, 0, 0, q), (76, 50, 0, 0, 0),
                        (4, 50, 0, 0, q), (0, 46, 0, 0, 0), (0, 4, 0, 0, q)],
                       format="xyseb", close=True, dxfattribs={"layer": "OUTLINE"})
    msp.add_polyline2d([(10, 60, 0, 0, 1), (20, 60, 0, 0, 0), (25, 65, 0, 0, 2), (30, 70, 0, 0, 0)], format="xyseb")
    msp.add_polyline2d([(40, 10, 0, 0, 0.5), (60, 10, 0, 0, 0), (60, 30, 0, 0, -0.3), (45, 30, 0, 0, 0)],
                       format="xyseb", close=True, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_polyline2d([(100.25, 0.125), (110.5, 0.125)])
    msp.add_line((110.5, 0.125), (115, 5.375))
    msp.add_polyline3d([(0, 80, 0), (10, 80, 5), (10, 90, 0)])
    mesh = msp.add_polyface()
    mesh.append_face([(0, 100, 0), (10, 100, 0), (10, 110, 1)])
    name = "polylines_old_style_%s.dxf" % version.lower()
    if version == "R12":
        # R12 has no $INSUNITS: the drawing's numbers are taken as millimetres as they stand.
        doc.saveas(os.path.join(HERE, name))
        write_path(name, path_of(msp))
    else:
        save_with_path(doc, name)


def layers():
    """Entities on four layers, as a board drawing keeps its outline, holes and engraving apart:
    the outline as an old-style polyline, two holes, an engraved lightweight polyline, a line on
    layer 0 and a text on the outline's layer."""
    doc = new_drawing("R2000")
    msp = doc.modelspace()
    msp.add_polyline2d([(0, 0), (40, 0), (40, 30), (0, 30)], close=True, dxfattribs={"layer": "OUTLINE"})
    msp.add_circle((5, 5), 1.5, dxfattribs={"layer": "HOLES"})
    msp.add_lwpolyline([(10, 10), (20, 15, 0.5), (30, 10)], format="xyb", dxfattribs={"layer": "ENGRAVE"})
    msp.add_line((50, 0), (60, 0))
    msp.add_circle((35, 25), 1.5, dxfattribs={"layer": "HOLES"})
    msp.add_text("TOP", dxfattribs={"insert": (2, 25), "height": 2, "layer": "OUTLINE"})
    save_with_path(doc, "layers_r2000.dxf")


if __name__ == "__main__":
    old_style_polylines("R12")
    old_style_polylines("R2000")
    layers()
