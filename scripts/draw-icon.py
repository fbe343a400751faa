#!/usr/bin/env python3
"""Draws the application icon: a blue shield holding a document with one line blacked out.

Writes a 512 x 512 RGBA PNG (8 bits per channel) and the same drawing as scalable SVG, from
one set of shapes and with the standard library only, so the committed images can be redrawn
anywhere: python3 scripts/draw-icon.py OUTPUT.png OUTPUT.svg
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


SHIELD_HALF = 180.0
SHIELD_SHOULDER = 276  # where the straight sides end and the taper to the point begins
SHIELD_POINT = 476
SHADE_FROM = 300  # a slightly deeper lower half gives the mark some depth
DOCUMENT = (168, 128, 344, 372, 14)  # left, top, right, bottom, corner radius
FOLD = 44


def shield_half_width(y):
    taper = (y - SHIELD_SHOULDER) / (SHIELD_POINT - SHIELD_SHOULDER)
    return SHIELD_HALF * (1 - taper**1.6)


def in_shield(x, y):
    top = 64 + 26 * ((x - 256) / SHIELD_HALF) ** 2
    if y < top:
        return False
    if y <= SHIELD_SHOULDER:
        return abs(x - 256) <= SHIELD_HALF
    if y >= SHIELD_POINT:
        return False
    return abs(x - 256) <= shield_half_width(y)


def in_rounded_box(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius**2


def in_document(x, y):
    left, top, right, bottom, radius = DOCUMENT
    if not in_rounded_box(x, y, left, top, right, bottom, radius):
        return False
    return (right - x) + (y - top) >= FOLD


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
    if in_shield(x, y):
        return (BLUE if y < SHADE_FROM else DEEP_BLUE) + (255,)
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


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def shield_path():
    """The shield's outline: the curved top is the parabola of in_shield as one quadratic
    curve, the taper to the point a polyline fine enough for any size."""
    left, right = 256 - SHIELD_HALF, 256 + SHIELD_HALF
    steps = 40
    taper = [SHIELD_SHOULDER + (SHIELD_POINT - SHIELD_SHOULDER) * step / steps for step in range(1, steps + 1)]
    points = [f"M {left:g} 90 Q 256 38 {right:g} 90 L {right:g} {SHIELD_SHOULDER}"]
    points += [f"L {256 + shield_half_width(y):.2f} {y:.2f}" for y in taper]
    # Back up the other side; the point itself is drawn once.
    points += [f"L {256 - shield_half_width(y):.2f} {y:.2f}" for y in reversed(taper[:-1])]
    points.append(f"L {left:g} {SHIELD_SHOULDER} Z")
    return " ".join(points)


def document_path():
    """The sheet with rounded corners and its top right corner cut away."""
    left, top, right, bottom, r = DOCUMENT
    return (f"M {left + r} {top} L {right - FOLD} {top} L {right} {top + FOLD} L {right} {bottom - r} "
            f"Q {right} {bottom} {right - r} {bottom} L {left + r} {bottom} Q {left} {bottom} {left} {bottom - r} "
            f"L {left} {top + r} Q {left} {top} {left + r} {top} Z")


def svg():
    lines = "\n".join(
        f'  <rect x="{left}" y="{line_top}" width="{line_right - left}" height="{bottom - line_top}" rx="6" '
        f'fill="{hex_colour(colour)}"/>' for left, line_top, line_right, bottom, colour in LINES)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <defs>
    <linearGradient id="shade" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{SIZE}">
      <stop offset="{SHADE_FROM / SIZE:.4f}" stop-color="{hex_colour(BLUE)}"/>
      <stop offset="{SHADE_FROM / SIZE:.4f}" stop-color="{hex_colour(DEEP_BLUE)}"/>
    </linearGradient>
  </defs>
  <path d="{shield_path()}" fill="url(#shade)"/>
  <path d="{document_path()}" fill="{hex_colour(PAPER)}"/>
{lines}
</svg>
"""


def main(output, scalable):
    with open(scalable, "w", encoding="utf-8") as stream:
        stream.write(svg())
    rows = b"".join(b"\0" + b"".join(pixel(x, y) for x in range(SIZE)) for y in range(SIZE))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(output, "wb") as stream:
        stream.write(png)


if __name__ == "__main__":
    main(*sys.argv[1:])
