#!/usr/bin/python3
"""Writes board outlines as SprintLayout plots them (one instruction to a line, the outline one
stroke of "PA x,y;" points, arcs as short chords), for the board outline offset in the program.

Usage: tests/data/plot/make_board_outline_files.py [folder]   (default: this script's folder)

- board_outline.plt: a board of about 100 x 60 mm drawn counter-clockwise from the middle of its
  bottom edge: a sharp corner, a step in (a concave corner), a round corner of 10 mm, a round bite
  of 5 mm into the top edge (a concave arc), the arcs in chords of 10 degrees.
- board_outline_notch.plt: the same board with a key notch 2.8 mm wide and 4 mm deep in its bottom
  edge, narrower than a 3 mm tool.
- board_outline_open.plt: the board with its last edge left out, as a plot of a half-drawn
  outline is.

Plot units are SprintLayout's, 0.0249936 mm. The files are committed; run this again only to
change them.
"""
import math
import os
import sys


def arc(cx, cy, r, start_degrees, end_degrees, step_degrees=10):
    """The points of an arc after its start, chords of step_degrees, the end exact."""
    steps = round(abs(end_degrees - start_degrees) / step_degrees)
    points = []
    for k in range(1, steps + 1):
        a = math.radians(start_degrees + (end_degrees - start_degrees) * k / steps)
        points.append((round(cx + r * math.cos(a)), round(cy + r * math.sin(a))))
    return points


def board(notch=False):
    points = [(2400, 400), (4400, 400), (4400, 2000), (3600, 2000), (3600, 2800), (2600, 2800)]
    # The bite: a half circle of 200 units (5 mm) into the board, below the top edge, turning
    # clockwise while the outline runs counter-clockwise.
    points += arc(2400, 2800, 200, 0, -180)
    points += [(800, 2800)]
    # The round corner: 400 units (10 mm) around (800, 2400).
    points += arc(800, 2400, 400, 90, 180)
    points += [(400, 400)]
    if notch:
        points += [(1200, 400), (1200, 560), (1312, 560), (1312, 400)]
    points += [(2400, 400)]
    return points


def plot(points):
    lines = ["IN;", "SP1;", "PU;", "PA%d,%d;" % points[0], "PD;"]
    lines += ["PA%d,%d;" % p for p in points[1:]]
    lines += ["PU;"]
    return "\n".join(lines) + "\n"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    files = {
        "board_outline.plt": plot(board()),
        "board_outline_notch.plt": plot(board(notch=True)),
        "board_outline_open.plt": plot(board()[:-1]),
    }
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()
