#!/usr/bin/python3
"""The closed solids and binary STL of tornel-cli read by admesh and numpy-stl.

Usage: read_solid_stl.py TORNEL_CLI WORK_FOLDER PICTURE...
Each picture (a BMP) becomes a solid in both forms (stl --solid, with and without --binary).
admesh must find the facets in one part with no disconnected edge, no degenerate facet, none
reversed, no backwards edge and a positive volume; numpy-stl must call it closed, read the same
corners from both forms, and find every edge run once each way by two facets. A picture one
pixel high has no cell to close and must be refused with a clear message. Exits 77 when a reader
is missing.
"""
import os
import re
import subprocess
import sys

from read_stl import admesh_results, check_each_picture, picture_size


def check_admesh(path, facets):
    number, text = admesh_results(path)
    volume = float(re.search(r"Volume\s*:\s*(-?[\d.]+)", text).group(1))
    checks = {
        "facets": (number("Number of facets"), facets),
        "parts": (number("Number of parts"), 1),
        "disconnected facets": (number("Total disconnected facets"), 0),
        "degenerate facets": (number("Degenerate facets"), 0),
        "facets reversed": (number("Facets reversed"), 0),
        "backwards edges": (number("Backwards edges"), 0),
        "edges fixed": (number("Edges fixed"), 0),
    }
    for name, (got, expected) in checks.items():
        if got != expected:
            raise AssertionError(f"admesh {os.path.basename(path)}: {name} {got}, expected {expected}")
    if volume <= 0:
        raise AssertionError(f"admesh {os.path.basename(path)}: volume {volume}")


def check_numpy_stl(mesh, numpy, ascii_path, binary_path, facets):
    ascii_mesh = mesh.Mesh.from_file(ascii_path)
    binary_mesh = mesh.Mesh.from_file(binary_path)
    if len(binary_mesh.vectors) != facets or len(ascii_mesh.vectors) != facets:
        raise AssertionError(f"numpy-stl: {len(ascii_mesh.vectors)} and {len(binary_mesh.vectors)} facets")
    if not numpy.array_equal(ascii_mesh.vectors, binary_mesh.vectors):
        raise AssertionError("numpy-stl: the ASCII and the binary forms hold different corners")
    # is_closed() of numpy-stl 2.9 (Debian 12) asks whether the facets' unnormalised normals sum
    # to zero, but sums them in single precision, one after the other: on a few thousand facets
    # the rounding alone passes its threshold of 1e-4 for some closed meshes. The same sum in
    # double precision keeps to the threshold; the edges themselves are checked below.
    if not binary_mesh.is_closed():
        total = numpy.abs(binary_mesh.normals.astype(numpy.float64).sum(axis=0)).max()
        if total >= 1e-4:
            raise AssertionError(f"numpy-stl: is_closed() is False, the normals sum to {total}")
        print(f"note: numpy-stl's is_closed() is False by single-precision rounding; the sum is {total:.1e}")
    # Each edge run once in each direction.
    corners = [tuple(map(tuple, facet)) for facet in binary_mesh.vectors.tolist()]
    runs = {}
    for a, b, c in corners:
        for edge in ((a, b), (b, c), (c, a)):
            runs[edge] = runs.get(edge, 0) + 1
    bad = [edge for edge, count in runs.items() if count != 1 or runs.get((edge[1], edge[0])) != 1]
    if bad:
        raise AssertionError(f"numpy-stl: {len(bad)} edges not run once each way, e.g. {bad[0]}")
    volume = binary_mesh.get_mass_properties()[0]
    if volume <= 0:
        raise AssertionError(f"numpy-stl: volume {volume}")


def check_solid(mesh, cli, work, picture):
    import numpy

    name = os.path.basename(picture)
    width, height = picture_size(picture)
    paths = {form: os.path.join(work, f"{name}.{form}.stl") for form in ("ascii", "binary")}
    runs = {
        form: subprocess.run([cli, "stl", picture, "--solid", "-o", path] + (["--binary"] if form == "binary" else []),
                             capture_output=True, text=True)
        for form, path in paths.items()
    }
    if height < 2:
        for form, run in runs.items():
            expected = f"{picture}: A closed solid needs a picture at least 2 pixels high\n"
            if run.returncode != 1 or run.stderr != expected or os.path.exists(paths[form]):
                raise AssertionError(f"{form}: exit {run.returncode}, {run.stderr!r}, expected a refusal")
        return f"{name}: refused, one pixel high"
    for form, run in runs.items():
        if run.returncode != 0:
            raise AssertionError(f"{form}: exit {run.returncode}: {run.stderr}")
    facets = 2 * width * (height - 1) + 6 * (width + height) - 8
    for path in paths.values():
        check_admesh(path, facets)
    check_numpy_stl(mesh, numpy, paths["ascii"], paths["binary"], facets)
    return f"{name}: a closed solid of {facets} facets in both forms, read by admesh and numpy-stl"


if __name__ == "__main__":
    sys.exit(check_each_picture(check_solid))
