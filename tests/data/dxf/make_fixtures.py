#!/usr/bin/python3
"""Writes the DXF test drawings with ezdxf, an independent writer of AutoCAD 2000 (R2000) files.

Run with Debian's Python, which has python3-ezdxf:  /usr/bin/python3 make_fixtures.py
The drawings are committed; run this again only to change them, then update the expected
programs in tests/core/vector/dxf_fixture_test.cpp.
"""
import os

import ezdxf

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
    doc.saveas(os.path.join(HERE, "shapes_r2000.dxf"))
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
    doc.saveas(os.path.join(HERE, "board_outline_r2000.dxf"))


if __name__ == "__main__":
    shapes()
    board_outline()
