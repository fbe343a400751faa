#!/usr/bin/env python3
"""Draws the application icon: a blue shield holding a document with one line blacked out.

Writes a 512 x 512 RGBA PNG (8 bits per channel) with the standard library only, so the
committed image can be redrawn anywhere: python3 scripts/draw-icon.py OUTPUT.png
"""
import struct
import sys
import zlib

SIZE = 512
SAMPLES = 3  # per axis, for smooth edges

BLUE = (0x00, 0x83, 0xC1)
DEEP_BLUE = (0x00, 0x5F, 0x8F)
PAPER = (0xFF, 0xFF, 0xFF)
INK = (0x9C, 0xC9, 0xE3)
BAR = (0x0B, 0x2A, 0x3F)


def in_shield(x, y):
    half = 180.0
    top = 64 + 26 * ((x - 256) / half) ** 2
    if y < top:
        return False
    if y <= 276:
        return abs(x - 256) <= half
    if y >= 476:
        return False
    taper = (y - 276) / 200.0
    return abs(x - 256) <= half * (1 - taper**1.6)


def in_rounded_box(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius**2


def in_document(x, y):
    left, top, right, bottom, fold = 168, 128, 344, 372, 44
    if not in_rounded_box(x, y, left, top, right, bottom, 14):
        return False
    return (right - x) + (y - top) >= fold


def in_fold(x, y):
    right, top, fold = 344, 128, 44
    return x <= right and y >= top and (right - x) + (y - top) < fold and x >= right - fold and y <= top + fold and (
        x - (right - fold)) <= (y - top)


LINES = [  # left, top, right, bottom, colour
    (196, 180, 292, 196, INK),
    (196, 222, 316, 248, BAR),
    (196, 274, 316, 290, INK),
    (196, 316, 268, 332, INK),
]


def colour_at(x, y):
    if in_document(x, y):
        for left, top, right, bottom, colour in LINES:
            if in_rounded_box(x, y, left, top, right, bottom, 6):
                return colour + (255,)
        return PAPER + (255,)
    if in_fold(x, y):
        return DEEP_BLUE + (255,)
    if in_shield(x, y):
        # A slightly deeper lower half gives the mark some depth.
        return (BLUE if y < 300 else DEEP_BLUE) + (255,)
    return (0, 0, 0, 0)


def pixel(px, py):
    total = [0, 0, 0, 0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            r, g, b, a = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
            total[0] += r * a
            total[1] += g * a
            total[2] += b * a
            total[3] += a
    alpha = total[3]
    if alpha == 0:
        return b"\0\0\0\0"
    return bytes((round(total[0] / alpha), round(total[1] / alpha), round(total[2] / alpha),
                  round(alpha / SAMPLES**2)))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def main(output):
    rows = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(output, "wb") as stream:
        stream.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
