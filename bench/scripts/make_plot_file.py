#!/usr/bin/env python3
"""Writes a large SprintLayout-style HPGL plot: N PA points (default 500000) in pen-up/pen-down
strokes of ten points, one instruction per line."""
import sys

def main():
    points = int(sys.argv[2]) if len(sys.argv) > 2 else 500000
    out = ["IN;", "SP1;"]
    for i in range(points):
        if i % 10 == 0:
            out.append("PU;")
        out.append("PA%d,%d;" % (100 + (i * 37) % 20000, 100 + (i // 10 * 13) % 15000))
        if i % 10 == 0:
            out.append("PD;")
    out.append("PU;")
    with open(sys.argv[1], "w", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")

if __name__ == "__main__":
    main()
