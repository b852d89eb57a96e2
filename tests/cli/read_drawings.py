#!/usr/bin/python3
"""Reads the drawings that tornel-cli made back with ezdxf, an independent DXF reader: each must
load, pass ezdxf's audit without an error, and hold exactly the LINE, CIRCLE and ARC entities of
its case, on layer 0.

Usage: read_drawings.py CASE=FILE...  (CASE names an entry of EXPECTED)
Exits 77 (skipped) when ezdxf is not installed."""
import sys

try:
    import ezdxf
except ImportError:
    print("ezdxf is not installed (Debian: python3-ezdxf)")
    sys.exit(77)

# The plot value 100 is 2.49936 mm, 1000 in a CorelDraw plot 24.9936 mm; the drawing writes every
# number in its shortest form, so what ezdxf reads equals these literals exactly.
SPRINT_LINES = [
    ("LINE", (2.49936, 4.99872), (2.49936, 4.99872)),  # "PD;": a line of zero length
    ("LINE", (2.49936, 4.99872), (7.49808, 4.99872)),
]
EXPECTED = {
    "sprint": SPRINT_LINES,
    "sprint_and_drill": SPRINT_LINES + [("CIRCLE", (12.345, 67.89), 0.4)],
    "corel": [
        ("LINE", (24.9936, 49.9872), (24.9936, 74.9808)),
        ("LINE", (24.9936, 74.9808), (49.9872, 74.9808)),
    ],
    "empty": [],
    "stroke_from_origin": [("LINE", (0, 0), (7.49808, 4.99872))],
    # HPGL units of 0.025 mm (or 0.25 mm with --units-per-mm 4): a stroke, a circle, a quarter arc.
    "hpgl": [
        ("LINE", (10, 10), (20, 10)),
        ("CIRCLE", (50, 50), 10),
        ("ARC", (0, 0), 10, 0, 90),
    ],
    "hpgl_tenfold": [
        ("LINE", (100, 100), (200, 100)),
        ("CIRCLE", (500, 500), 100),
        ("ARC", (0, 0), 100, 0, 90),
    ],
}


def entities(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    problems = [f"{path}: audit error: {error.message}" for error in auditor.errors]
    found = []
    for entity in doc.modelspace():
        kind = entity.dxftype()
        if entity.dxf.layer != "0":
            problems.append(f"{path}: {kind} on layer {entity.dxf.layer!r}")
        if kind == "LINE":
            start, end = entity.dxf.start, entity.dxf.end
            if start.z != 0 or end.z != 0:
                problems.append(f"{path}: LINE off the plane: {start} {end}")
            found.append(("LINE", (start.x, start.y), (end.x, end.y)))
        elif kind == "CIRCLE":
            centre = entity.dxf.center
            if centre.z != 0:
                problems.append(f"{path}: CIRCLE off the plane: {centre}")
            found.append(("CIRCLE", (centre.x, centre.y), entity.dxf.radius))
        elif kind == "ARC":
            centre = entity.dxf.center
            found.append(("ARC", (centre.x, centre.y), entity.dxf.radius, entity.dxf.start_angle,
                          entity.dxf.end_angle))
        else:
            problems.append(f"{path}: unexpected entity {kind}")
    return found, problems


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    failures = []
    for argument in sys.argv[1:]:
        case, _, path = argument.partition("=")
        try:
            found, problems = entities(path)
        except (IOError, ezdxf.DXFError) as error:
            failures.append(f"{path}: not read: {error}")
            continue
        failures += problems
        if found != EXPECTED[case]:
            failures.append(f"{path}: entities {found}, expected those of {case}: {EXPECTED[case]}")
        else:
            print(f"ok: {path} ({len(found)} entities)")
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
