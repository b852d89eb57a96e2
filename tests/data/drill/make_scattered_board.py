#!/usr/bin/python3
"""Writes scattered_board.drl: a drill file as SprintLayout writes it (M48, tools T01.. with
three-decimal diameters, "%", holes in thousandths of a millimetre, CR LF), whose holes come in
the order a board program that sorts by net rather than by place would list them: a DIP-14 and
a 2x5 header scattered among vias. The short hole order reorders each tool's holes.

Usage: tests/data/drill/make_scattered_board.py [folder]   (default: this script's folder)
The file is committed; run this again only to change it.
"""
import os
import random
import sys


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    rng = random.Random(16)
    pads = [(20000 + i * 2540, 30000 + row * 7620) for row in range(2) for i in range(7)]
    header = [(60000 + i * 2540, 10000 + row * 2540) for row in range(2) for i in range(5)]
    vias = [(rng.randrange(5, 95) * 1000, rng.randrange(5, 75) * 1000) for _ in range(12)]
    rng.shuffle(pads)
    rng.shuffle(header)
    lines = ["M48", "T01C0.800", "T02C1.000", "%", "T01"]
    lines += ["X%dY%d" % point for point in vias + pads]
    lines += ["T02"]
    lines += ["X%dY%d" % point for point in header]
    lines += ["M30"]
    with open(os.path.join(folder, "scattered_board.drl"), "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
