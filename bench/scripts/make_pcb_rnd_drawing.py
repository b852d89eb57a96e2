#!/usr/bin/env python3
"""Writes a large board drawing as pcb-rnd's DXF export lays it out: an AutoCAD 2007 header from its
template (the libdxfrw comment, $INSUNITS 4, a table of line types and one layer per layer group),
then every track as a LINE and every via and round pad as a CIRCLE followed by the HATCH that fills
it, each with a decimal handle, the AcDbEntity and AcDbLine / AcDbCircle / AcDbHatch subclass
markers, ByLayer line type and colour and a line weight in hundredths of a millimetre; group codes
without leading blanks, LF line ends, millimetres with six decimals, Y turned over from the board's
top edge. Defaults: 150 000 LINE and 4 000 CIRCLE (and 4 000 HATCH), about 22 MB; 180 000 LINE make
about 26 MB.

Usage: make_pcb_rnd_drawing.py OUT.dxf [LINES [CIRCLES]]"""
import sys

LAYERS = ["top_copper", "bottom_copper", "top_silk", "outline"]
FIRST_HANDLE = 0x20000


def pairs(*items):
    """Group code and value lines, as pcb-rnd writes them: no blanks, one per line."""
    return "".join("%s\n%s\n" % (code, value) for code, value in zip(items[0::2], items[1::2]))


def header():
    text = "999\ndxfrw 0.5.11\n"
    text += pairs(0, "SECTION", 2, "HEADER", 9, "$ACADVER", 1, "AC1021", 9, "$HANDSEED", 5, "20000",
                  9, "$DWGCODEPAGE", 3, "ANSI_1252", 9, "$INSBASE", 10, "0", 20, "0", 30, "0",
                  9, "$EXTMIN", 10, "0", 20, "0", 30, "0", 9, "$EXTMAX", 10, "300", 20, "200", 30, "0",
                  9, "$LIMMIN", 10, "0", 20, "0", 9, "$LIMMAX", 10, "420", 20, "297",
                  9, "$LTSCALE", 40, "1", 9, "$CLAYER", 8, "0", 9, "$LUNITS", 70, "2", 9, "$LUPREC", 70, "4",
                  9, "$INSUNITS", 70, "4", 0, "ENDSEC")
    text += pairs(0, "SECTION", 2, "CLASSES", 0, "ENDSEC", 0, "SECTION", 2, "TABLES")
    text += pairs(0, "TABLE", 2, "LTYPE", 5, "5", 330, "0", 100, "AcDbSymbolTable", 70, "3")
    for handle, name in (("14", "ByBlock"), ("15", "ByLayer"), ("16", "Continuous")):
        text += pairs(0, "LTYPE", 5, handle, 330, "5", 100, "AcDbSymbolTableRecord",
                      100, "AcDbLinetypeTableRecord", 2, name, 70, "0", 3, "", 72, "65", 73, "0", 40, "0")
    text += pairs(0, "ENDTAB")
    text += pairs(0, "TABLE", 2, "LAYER", 5, "2", 330, "0", 100, "AcDbSymbolTable", 70, str(len(LAYERS) + 1))
    # Layer 0 comes with the template; the others take the next handles, as entities do.
    for handle, name in [("10", "0")] + [(str(FIRST_HANDLE + n), name) for n, name in enumerate(LAYERS)]:
        text += pairs(0, "LAYER", 5, handle, 330, "2", 100, "AcDbSymbolTableRecord",
                      100, "AcDbLayerTableRecord", 2, name, 70, "0", 62, "7", 6, "CONTINUOUS", 370, "15", 390, "F")
    text += pairs(0, "ENDTAB", 0, "TABLE", 2, "BLOCK_RECORD", 5, "1", 330, "0", 100, "AcDbSymbolTable", 70, "1",
                  0, "BLOCK_RECORD", 5, "1F", 330, "1", 100, "AcDbSymbolTableRecord", 100, "AcDbBlockTableRecord",
                  2, "*Model_Space", 70, "0", 280, "1", 281, "0", 0, "ENDTAB", 0, "ENDSEC")
    text += pairs(0, "SECTION", 2, "BLOCKS", 0, "BLOCK", 5, "20", 330, "1F", 100, "AcDbEntity", 8, "0",
                  100, "AcDbBlockBegin", 2, "*Model_Space", 70, "0", 10, "0", 20, "0", 30, "0",
                  3, "*Model_Space", 1, "", 0, "ENDBLK", 5, "21", 330, "1F", 100, "AcDbEntity", 8, "0",
                  100, "AcDbBlockEnd", 0, "ENDSEC")
    return text + pairs(0, "SECTION", 2, "ENTITIES")


def footer():
    return pairs(0, "ENDSEC", 0, "SECTION", 2, "OBJECTS", 0, "DICTIONARY", 5, "C", 330, "0",
                 100, "AcDbDictionary", 281, "1", 0, "ENDSEC", 0, "EOF")


def entity_properties(handle, layer, width):
    return pairs(5, str(handle), 100, "AcDbEntity", 8, layer, 6, "ByLayer", 62, "256", 370, str(width))


def mm(value):
    return "%.6f" % value


def hatch_of_circle(handle, layer, x, y, radius):
    """The solid fill pcb-rnd writes after a copper pad's contour: not milled, but read past."""
    return (pairs(0, "HATCH") + entity_properties(handle, layer, 1) +
            pairs(100, "AcDbHatch", 10, "0", 20, "0", 30, "0", 210, "0", 220, "0", 230, "1", 2, "SOLID",
                  70, "1", 71, "0", 91, "1", 92, "0", 93, "1", 72, "2", 10, mm(x), 20, mm(y), 40, mm(radius),
                  50, "0", 51, "360", 73, "1", 97, "0", 75, "0", 76, "1", 98, "0"))


def main():
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 150000
    circles = int(sys.argv[3]) if len(sys.argv) > 3 else 4000
    handle = FIRST_HANDLE + len(LAYERS)
    board_height = 200.0  # pcb-rnd turns Y over: the board's top edge is Y = 200
    out = [header()]
    for i in range(lines):
        # Tracks of a few millimetres in rows over a 300 by 200 mm board, on the copper layers.
        x = 12.7 + (i * 0.127) % 280.0
        y = board_height - 10.16 - (i // 2200) * 0.254 % 180.0
        handle += 1
        out.append(pairs(0, "LINE") + entity_properties(handle, LAYERS[i % 2], 25) +
                   pairs(100, "AcDbLine", 10, mm(x), 20, mm(y), 11, mm(x + 1.905), 21, mm(y - 0.635 * (i % 3))))
    for i in range(circles):
        # Vias and round pads: the contour as a CIRCLE, then its fill.
        x, y, radius = 12.7 + (i * 2.54) % 270.0, board_height - 12.7 - (i // 106) * 2.54 % 170.0, 0.4 + 0.1 * (i % 4)
        layer = LAYERS[i % 2]
        handle += 1
        out.append(pairs(0, "CIRCLE") + entity_properties(handle, layer, 1) +
                   pairs(100, "AcDbCircle", 10, mm(x), 20, mm(y), 40, mm(radius)))
        handle += 1
        out.append(hatch_of_circle(handle, layer, x, y, radius))
    out.append(footer())
    with open(sys.argv[1], "w", newline="\n") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
