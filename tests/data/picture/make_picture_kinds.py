#!/usr/bin/python3
"""Makes the same small picture in every kind a paint program saves, for the CLI's picture tests.

Each kind is paired with a 24-bit BMP of the pixels a reader must find in it; tornel-cli reads
the BMP with its own reader and the other kinds through Qt's image readers, so each pair must
give the same relief. The JPEG is lossy: its BMP holds the pixels as libjpeg decodes them.
Needs Pillow (Debian python3-pil). Run it in this folder: /usr/bin/python3 make_picture_kinds.py
"""
import struct
import zlib

from PIL import Image

W, H = 24, 16


def red(c, r):
    # Black and white areas, and a ramp between them.
    if c < 6 and r < 6:
        return 0
    if c >= 18:
        return 255
    return (c * 11 + r * 23) % 256


def rgb(c, r):
    v = red(c, r)
    return (v, v // 2, 255 - v)


def picture(mode, pixel):
    image = Image.new(mode, (W, H))
    image.putdata([pixel(c, r) for r in range(H) for c in range(W)])
    return image


def main():
    colour = picture("RGB", rgb)
    colour.save("kinds.bmp")
    colour.save("kinds.png")

    # A palette GIF as paint programs save it: every colour in the palette, no dithering.
    colours = sorted(set(colour.getdata()))
    assert len(colours) <= 256
    palette = picture("P", lambda c, r: colours.index(rgb(c, r)))
    palette.putpalette([v for entry in colours for v in entry])
    palette.save("kinds_palette.gif")

    # Transparency the relief ignores: the colour under it counts.
    picture("RGBA", lambda c, r: rgb(c, r) + ((c * 17 + r * 5) % 256,)).save("kinds_alpha.png")

    # 16 bits a sample: v * 257 reads back as v in 8 bits.
    picture("I;16", lambda c, r: red(c, r) * 257).save("kinds_16bit.png")
    picture("RGB", lambda c, r: (red(c, r),) * 3).save("kinds_grey.bmp")

    colour.save("kinds.jpg", quality=90)
    Image.open("kinds.jpg").convert("RGB").save("kinds_jpg.bmp")

    # The pictures closed into solids: the smallest (one pixel, refused), two by two, an odd size
    # with noise, and large black and white areas beside a ramp.
    for name, (w, h, value) in {
        "solid_1x1.bmp": (1, 1, lambda c, r: 90),
        "solid_2x2.bmp": (2, 2, lambda c, r: (c * 100 + r * 50) % 256),
        "solid_100x37.bmp": (100, 37, lambda c, r: (c * 37 + r * 11 + c * r) % 256),
        "solid_black_white.bmp": (60, 40, lambda c, r: 0 if c < 20 else 255 if c < 40 else (c - 40) * 12 + r),
    }.items():
        image = Image.new("RGB", (w, h))
        image.putdata([(value(c, r),) * 3 for r in range(h) for c in range(w)])
        image.save(name)

    huge_png("huge_header.png", 100000, 100000)


def huge_png(name, width, height):
    """A PNG whose header declares a picture larger than any the commands take, and one row of its pixels."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    open(name, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"\0" * 16))
                                 + chunk(b"IEND", b""))


if __name__ == "__main__":
    main()
