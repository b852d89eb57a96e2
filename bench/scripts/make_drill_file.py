#!/usr/bin/env python3
"""Writes a large Excellon drill file as SprintLayout does: ten tools, N holes (default 100000)."""
import sys

def main():
    holes = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    tools = 10
    per_tool = holes // tools + 1
    out = ["M48", "METRIC"]
    out += ["T%02dC%.3f" % (t, 0.5 + t * 0.1) for t in range(1, tools + 1)]
    out.append("%")
    for hole in range(holes):
        if hole % per_tool == 0:
            out.append("T%02d" % (hole // per_tool + 1))
        out.append("X%dY%d" % (1000 + (hole * 127) % 150000, 1000 + (hole // 37) * 254 % 100000))
    out.append("M30")
    with open(sys.argv[1], "w", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")

if __name__ == "__main__":
    main()
