#!/usr/bin/python3
"""Reads one DXF drawing with ezdxf, an independent DXF reader, for the drawing tests: prints the
version, each error of ezdxf's audit, then the LINE and CIRCLE entities of the model space in file
order, one a line, their values in Python's round-trip form:

    version AC1009
    LINE layer x1 y1 x2 y2
    CIRCLE layer x y r

Usage: list_drawing_entities.py FILE. Exits 77 when ezdxf is not installed, 1 when the file
cannot be read."""
import sys

try:
    import ezdxf
except ImportError:
    print("ezdxf is not installed (Debian: python3-ezdxf)")
    sys.exit(77)


def main():
    try:
        doc = ezdxf.readfile(sys.argv[1])
    except (IOError, ezdxf.DXFStructureError) as error:
        print("unreadable: %s" % error)
        return 1
    print("version %s" % doc.dxfversion)
    auditor = doc.audit()
    for error in auditor.errors:
        print("audit error: %s" % error.message)
    for entity in doc.modelspace():
        kind = entity.dxftype()
        if kind == "LINE":
            s, e = entity.dxf.start, entity.dxf.end
            print("LINE %s %r %r %r %r" % (entity.dxf.layer, s.x, s.y, e.x, e.y))
        elif kind == "CIRCLE":
            c = entity.dxf.center
            print("CIRCLE %s %r %r %r" % (entity.dxf.layer, c.x, c.y, entity.dxf.radius))
        else:
            print("other %s" % kind)
    return 0


sys.exit(main())
