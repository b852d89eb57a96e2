#!/usr/bin/python3
"""The STL surfaces of tornel-cli read by two independent readers, admesh and numpy-stl.

Usage: read_stl.py TORNEL_CLI WORK_FOLDER PICTURE...
Each picture (a BMP) becomes an ASCII STL. admesh must read it without a parse error, find
W x (H - 1) x 2 facets in one part with no degenerate facet and no backwards edge, and only the
2 x (W + H - 1) border edges of the open surface unconnected; numpy-stl must read the same
facets with the surface inside the picture's extent and depth. Exits 77 when a reader is missing.
"""
import os
import re
import shutil
import struct
import subprocess
import sys


def picture_size(path):
    with open(path, "rb") as f:
        header = f.read(26)
    width, height = struct.unpack("<ii", header[18:26])
    return width, abs(height)


def admesh_results(stl_path):
    run = subprocess.run(["admesh", stl_path], capture_output=True, text=True, errors="replace")
    if run.returncode != 0:
        raise AssertionError(f"admesh failed: {run.stderr}{run.stdout[-500:]}")
    text = run.stdout

    def number(label, column=0):
        match = re.search(re.escape(label) + r"\s*:\s*(-?\d+)(?:\s+(-?\d+))?", text)
        if not match:
            raise AssertionError(f"admesh printed no '{label}':\n{text}")
        return int(match.group(1 + column))

    return number, text


def stl_readers():
    """numpy-stl's mesh module when admesh and numpy-stl are both installed; None, told, if not."""
    if shutil.which("admesh") is None:
        print("admesh is not installed")
        return None
    try:
        from stl import mesh
    except ImportError:
        print("numpy-stl (Debian python3-stl) is not installed")
        return None
    return mesh


def check_each_picture(check):
    """Runs check(mesh, cli, work, picture) on every picture of the command line (TORNEL_CLI
    WORK_FOLDER PICTURE...), printing what it returns or the AssertionError it raises; returns the
    exit code: 0, 1 when a picture failed, 77 when a reader is missing."""
    mesh = stl_readers()
    if mesh is None:
        return 77
    cli, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    failures = 0
    for picture in sys.argv[3:]:
        try:
            print(check(mesh, cli, work, picture))
        except AssertionError as error:
            print(f"{os.path.basename(picture)}: {error}")
            failures += 1
    return 1 if failures else 0


def check_surface(mesh, cli, work, picture):
    width, height = picture_size(picture)
    out = os.path.join(work, os.path.basename(picture) + ".stl")
    subprocess.run([cli, "stl", picture, "--step-x", "0.1", "--step-y", "0.2", "--depth", "-3.5", "-o", out],
                   check=True)
    facets = width * (height - 1) * 2
    number, text = admesh_results(out)
    if "ASCII STL file" not in text:
        raise AssertionError("admesh did not read an ASCII STL file:\n" + text)
    checks = {
        "facets": (number("Number of facets"), facets),
        "parts": (number("Number of parts"), 1),
        "degenerate facets": (number("Degenerate facets"), 0),
        "backwards edges": (number("Backwards edges"), 0),
        # Border edges: two corner facets carry two each, the others one.
        "border facets": (number("Facets with 1 disconnected edge"), 2 * (width + height - 1) - 4),
        "corner facets": (number("Facets with 2 disconnected edges"), 2),
    }
    for name, (got, expected) in checks.items():
        if got != expected:
            raise AssertionError(f"admesh: {name} {got}, expected {expected}")

    surface = mesh.Mesh.from_file(out)
    if len(surface.vectors) != facets:
        raise AssertionError(f"numpy-stl: {len(surface.vectors)} facets, expected {facets}")
    points = surface.vectors.reshape(-1, 3)
    lows, highs = points.min(axis=0), points.max(axis=0)
    expected_high = (0.1 * width, 0.2 * (height - 1))
    for axis, name in ((0, "X"), (1, "Y")):
        if abs(lows[axis]) > 1e-6 or abs(highs[axis] - expected_high[axis]) > 1e-4:
            raise AssertionError(f"numpy-stl: {name} from {lows[axis]} to {highs[axis]}")
    if lows[2] < -3.5 - 1e-6 or highs[2] > 1e-6 or abs(lows[2] + 3.5) > 1e-6:
        raise AssertionError(f"numpy-stl: Z from {lows[2]} to {highs[2]}, expected down to -3.5")
    return f"{os.path.basename(picture)}: {facets} facets read by admesh and numpy-stl"


if __name__ == "__main__":
    sys.exit(check_each_picture(check_surface))
