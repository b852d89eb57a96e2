#!/usr/bin/python3
"""Makes the test pictures of the relief commands, with the standard library only.

Every small picture shows one pattern of 5 x 3 pixels, so the reading tests compare each kind of
file against one table: pixel (c, r) is palette entry (c + 2 r) % 4 of PALETTE, whose red
components are 0, 128, 255 and 37 (1-bit pictures: entry (c + r) % 2 of black and white).
Run it in this folder: python3 make_pictures.py
"""
import struct
import zlib

W, H = 5, 3
PALETTE = [(0, 10, 20), (128, 0, 0), (255, 255, 255), (37, 90, 200)]  # (R, G, B)


def index(c, r):
    return (c + 2 * r) % 4


def bmp(name, width, height, bits, rows, palette=(), compression=0, header=40, top_down=False, masks=()):
    """rows: the pixel bytes of each file row, in file order, padding included."""
    pixel_bytes = b"".join(rows)
    if header == 12:
        pal = b"".join(struct.pack("<BBB", b, g, r) for r, g, b in palette)
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
        info = struct.pack("<IiiHHIIiiII", header, width, -height if top_down else height, 1, bits,
                           compression, len(pixel_bytes), 2835, 2835, len(palette), 0)
        extra = b"".join(struct.pack("<I", m) for m in masks)
        info += extra + b"\0" * (header - 40 - len(extra)) if header > 40 else extra
    offset = 14 + len(info) + len(pal)
    data = b"BM" + struct.pack("<IHHI", offset + len(pixel_bytes), 0, 0, offset) + info + pal + pixel_bytes
    open(name, "wb").write(data)


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def file_rows(make_row, height=H, top_down=False):
    order = range(height) if top_down else range(height - 1, -1, -1)
    return [padded(make_row(r)) for r in order]


def packed(values, bits):
    out, acc, n = bytearray(), 0, 0
    for v in values:
        acc = (acc << bits) | v
        n += bits
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)


def png_grey(name, width, height, grey):
    raw = b"".join(b"\0" + bytes(grey(c, r) for c in range(width)) for r in range(height))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
    open(name, "wb").write(data)


def main():
    bw = [(0, 0, 0), (255, 255, 255)]
    bmp("pal1.bmp", W, H, 1, file_rows(lambda r: packed([(c + r) % 2 for c in range(W)], 1)), bw)
    bmp("pal4.bmp", W, H, 4, file_rows(lambda r: packed([index(c, r) for c in range(W)], 4)), PALETTE)
    bmp("pal8.bmp", W, H, 8, file_rows(lambda r: bytes(index(c, r) for c in range(W))), PALETTE)
    bmp("core12.bmp", W, H, 8, file_rows(lambda r: bytes(index(c, r) for c in range(W))), PALETTE, header=12)
    bmp("rgb24.bmp", W, H, 24, file_rows(lambda r: b"".join(
        struct.pack("<BBB", *reversed(PALETTE[index(c, r)])) for c in range(W))))
    bmp("rgb24_topdown.bmp", W, H, 24, file_rows(lambda r: b"".join(
        struct.pack("<BBB", *reversed(PALETTE[index(c, r)])) for c in range(W)), top_down=True), top_down=True)
    # 16 bits, 5-5-5 without bit fields: red 0, 16 and 31 of 31 read 0, 132 and 255.
    red5 = [0, 16, 31, 0]
    bmp("rgb16.bmp", W, H, 16, file_rows(lambda r: b"".join(
        struct.pack("<H", red5[index(c, r)] << 10 | 7) for c in range(W))))
    # 16 bits, 5-6-5 in bit fields (the same red values), and 32 bits in a version 4 header.
    bmp("fields16.bmp", W, H, 16, file_rows(lambda r: b"".join(
        struct.pack("<H", red5[index(c, r)] << 11 | 0x3F << 5) for c in range(W))),
        compression=3, masks=(0xF800, 0x07E0, 0x001F))
    bmp("fields32.bmp", W, H, 32, file_rows(lambda r: b"".join(
        struct.pack("<I", PALETTE[index(c, r)][0] << 8 | 0x11) for c in range(W))),
        compression=3, header=108, masks=(0xFF00, 0xFF0000, 0xFF000000, 0))
    # RLE8 and RLE4: an absolute run of three pixels, then encoded runs, each row ended.
    def rle8_row(r):
        v = [index(c, r) for c in range(W)]
        return bytes([0, 3] + v[:3] + [0, 1, v[3], 1, v[4], 0, 0])
    bmp("rle8.bmp", W, H, 8, [rle8_row(r) for r in range(H - 1, -1, -1)] + [bytes([0, 1])], PALETTE, compression=1)
    def rle4_row(r):
        v = [index(c, r) for c in range(W)]
        return bytes([0, 3, v[0] << 4 | v[1], v[2] << 4, 2, v[3] << 4 | v[4], 0, 0])
    bmp("rle4.bmp", W, H, 4, [rle4_row(r) for r in range(H - 1, -1, -1)] + [bytes([0, 1])], PALETTE, compression=2)
    # Broken files: a header claiming 100 000 x 100 000 pixels with no pixels, and one cut short.
    bmp("huge_header.bmp", 100000, 100000, 24, [])
    data = open("rgb24.bmp", "rb").read()
    open("cut_short.bmp", "wb").write(data[:-10])
    png_grey("grey.png", W, H, lambda c, r: PALETTE[index(c, r)][0])

    # Real pictures for the programs read by LinuxCNC and the mesh readers: a 40 x 30 relief of
    # a dome over a slope, and a two-level 32 x 16 picture of a frame and a bar for engraving.
    def dome(c, r):
        d = ((c - 20) ** 2 + (r - 15) ** 2) ** 0.5
        return max(0, int(255 - 16 * (12 - d))) if d < 12 else min(255, 40 + 5 * c)
    bmp("relief.bmp", 40, 30, 24, file_rows(lambda r: b"".join(
        struct.pack("<BBB", dome(c, r), dome(c, r), dome(c, r)) for c in range(40)), height=30))
    def mark(c, r):
        frame = c in (2, 29) or r in (2, 13)
        bar = 8 <= c <= 23 and 6 <= r <= 9
        return 0 if (frame and 2 <= c <= 29 and 2 <= r <= 13) or bar else 1
    bmp("engrave.bmp", 32, 16, 1, file_rows(lambda r: packed([mark(c, r) for c in range(32)], 1), height=16), bw)

    # A photograph as a camera and a photo editor leave it: a 24-bit colour picture of 48 x 32
    # pixels, a dark head and shoulders against a window-lit wall, warm tones (red above green
    # above blue), sensor noise, and the highlights and shadows clipped to pure white and black.
    # Most of its pixels are neither black nor white: engraving it needs a threshold.
    seed = [12345]
    def noise():
        seed[0] = (seed[0] * 1103515245 + 12345) % 2 ** 31
        return seed[0] % 17 - 8
    def photo(c, r):
        wall = 150 + 5 * c - 2 * r  # the light comes from the right
        head = ((c - 24) / 9) ** 2 + ((r - 11) / 10) ** 2 < 1
        shoulders = r > 22 and abs(c - 24) < 6 + (r - 22) * 2
        light = (28 + 3 * (r % 7) if head else 3) if head or shoulders else wall
        red = max(0, min(255, light + noise()))
        return red, max(0, min(255, red - 12)), max(0, min(255, red - 30))
    pixels = [[photo(c, r) for c in range(48)] for r in range(32)]
    bmp("photo.bmp", 48, 32, 24, file_rows(lambda r: b"".join(
        struct.pack("<BBB", b, g, rd) for rd, g, b in pixels[r]), height=32))


main()
