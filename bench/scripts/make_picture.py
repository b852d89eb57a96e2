#!/usr/bin/python3
"""Writes a grey relief picture of SIDE x SIDE pixels as a 24-bit BMP and an 8-bit grey PNG, with
the standard library only: rings around the centre over a slope, every grey value present.
Usage: make_picture.py SIDE OUT_BASE   (writes OUT_BASE.bmp and OUT_BASE.png)"""
import struct
import sys
import zlib

side, base = int(sys.argv[1]), sys.argv[2]


def grey(c, r):
    dx, dy = c - side // 2, r - side // 2
    return ((dx * dx + dy * dy) // 97 + c // 8) % 256


rows = [bytes(grey(c, r) for c in range(side)) for r in range(side)]
stride = (side * 3 + 3) // 4 * 4
pixels = b"".join(b"".join(bytes((v, v, v)) for v in row).ljust(stride, b"\0") for row in reversed(rows))
info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
with open(base + ".bmp", "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) + info + pixels)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


raw = b"".join(b"\0" + row for row in rows)
with open(base + ".png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
