#!/usr/bin/env python3
"""Draws the game's icon: a bicycle on a road at dusk, in the game's flat colours.

One list of shapes gives both the scalable SVG and the PNG sizes the desktop's icon theme
looks for, so they always agree. Run it again after changing a shape:
    python3 scripts/make-icons.py
It writes packaging/icons/hicolor/<size>x<size>/apps/bicycle-ride.png and
packaging/icons/hicolor/scalable/apps/bicycle-ride.svg (standard library only).
"""

import math
import os
import struct
import zlib

NAME = "bicycle-ride"
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons", "hicolor")

# Shapes on a 0..1 square (y down), drawn in order. Colours are RGB hex.
SKY = "#3aa7e8"
ROAD = "#3b4250"
STRIPE = "#f5d142"
FRAME = "#e8452c"
TYRE = "#14161c"
RIDER_SEAT = "#14161c"

REAR = (0.30, 0.64)
FRONT = (0.72, 0.64)
WHEEL_R = 0.155
TYRE_W = 0.045
CRANK = (0.49, 0.64)
SEAT = (0.42, 0.38)
HEAD = (0.66, 0.36)

SHAPES = [
    ("rrect", (0.0, 0.0, 1.0, 1.0, 0.2), SKY),
    ("rrect_bottom", (0.0, 0.70, 1.0, 1.0, 0.2), ROAD),
    ("rect", (0.08, 0.86, 0.26, 0.90), STRIPE),
    ("rect", (0.41, 0.86, 0.59, 0.90), STRIPE),
    ("rect", (0.74, 0.86, 0.92, 0.90), STRIPE),
    ("ring", (REAR, WHEEL_R, TYRE_W), TYRE),
    ("ring", (FRONT, WHEEL_R, TYRE_W), TYRE),
    ("line", (REAR, CRANK, 0.04), FRAME),
    ("line", (REAR, SEAT, 0.04), FRAME),
    ("line", (SEAT, CRANK, 0.045), FRAME),
    ("line", (CRANK, HEAD, 0.045), FRAME),
    ("line", (SEAT, HEAD, 0.045), FRAME),
    ("line", (HEAD, FRONT, 0.045), FRAME),
    ("line", ((0.35, 0.34), (0.47, 0.34), 0.05), RIDER_SEAT),
    ("line", (HEAD, (0.70, 0.26), 0.04), FRAME),
    ("line", ((0.64, 0.25), (0.76, 0.25), 0.045), RIDER_SEAT),
    ("disc", (CRANK, 0.04), RIDER_SEAT),
]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def distance(kind, args, x, y):
    """Signed distance (negative inside) from (x, y) to the shape."""
    if kind in ("rrect", "rrect_bottom"):
        x0, y0, x1, y1, r = args
        if kind == "rrect_bottom" and y < y1 - r:  # square top edge, round bottom corners
            return max(x0 - x, x - x1, y0 - y)
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return math.hypot(x - cx, y - cy) - r if (x < x0 + r or x > x1 - r) and (y < y0 + r or y > y1 - r) \
            else max(x0 - x, x - x1, y0 - y, y - y1)
    if kind == "rect":
        x0, y0, x1, y1 = args
        return max(x0 - x, x - x1, y0 - y, y - y1)
    if kind == "ring":
        (cx, cy), r, w = args
        return abs(math.hypot(x - cx, y - cy) - r) - w / 2
    if kind == "disc":
        (cx, cy), r = args
        return math.hypot(x - cx, y - cy) - r
    if kind == "line":
        (ax, ay), (bx, by), w = args
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - w / 2
    raise ValueError(kind)


def raster(size):
    pixel = 1.0 / size
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            x, y = (i + 0.5) * pixel, (j + 0.5) * pixel
            r = g = b = a = 0.0
            for kind, args, colour in SHAPES:
                cover = min(1.0, max(0.0, 0.5 - distance(kind, args, x, y) / pixel))
                if cover <= 0.0:
                    continue
                cr, cg, cb = (c / 255.0 for c in rgb(colour))
                # "over" compositing with premultiplied colour
                r = cr * cover + r * (1 - cover)
                g = cg * cover + g * (1 - cover)
                b = cb * cover + b * (1 - cover)
                a = cover + a * (1 - cover)
            if a > 0:
                row += bytes(round(v / a * 255) for v in (r, g, b)) + bytes([round(a * 255)])
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + r for r in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def svg():
    s = 256
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">']
    for kind, args, colour in SHAPES:
        if kind == "rrect":
            x0, y0, x1, y1, r = args
            out.append(f'<rect x="{x0*s:g}" y="{y0*s:g}" width="{(x1-x0)*s:g}" height="{(y1-y0)*s:g}" '
                       f'rx="{r*s:g}" fill="{colour}"/>')
        elif kind == "rrect_bottom":
            x0, y0, x1, y1, r = (v * s for v in args)
            out.append(f'<path d="M{x0:g},{y0:g}H{x1:g}V{y1-r:g}A{r:g},{r:g} 0 0 1 {x1-r:g},{y1:g}'
                       f'H{x0+r:g}A{r:g},{r:g} 0 0 1 {x0:g},{y1-r:g}Z" fill="{colour}"/>')
        elif kind == "rect":
            x0, y0, x1, y1 = (v * s for v in args)
            out.append(f'<rect x="{x0:g}" y="{y0:g}" width="{x1-x0:g}" height="{y1-y0:g}" fill="{colour}"/>')
        elif kind == "ring":
            (cx, cy), r, w = args
            out.append(f'<circle cx="{cx*s:g}" cy="{cy*s:g}" r="{r*s:g}" fill="none" stroke="{colour}" '
                       f'stroke-width="{w*s:g}"/>')
        elif kind == "disc":
            (cx, cy), r = args
            out.append(f'<circle cx="{cx*s:g}" cy="{cy*s:g}" r="{r*s:g}" fill="{colour}"/>')
        elif kind == "line":
            (ax, ay), (bx, by), w = args
            out.append(f'<line x1="{ax*s:g}" y1="{ay*s:g}" x2="{bx*s:g}" y2="{by*s:g}" stroke="{colour}" '
                       f'stroke-width="{w*s:g}" stroke-linecap="round"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    for size in SIZES:
        folder = os.path.join(ROOT, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, NAME + ".png"), "wb") as f:
            f.write(png(raster(size), size))
    folder = os.path.join(ROOT, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, NAME + ".svg"), "w") as f:
        f.write(svg())


if __name__ == "__main__":
    main()
