#!/usr/bin/env python3
"""Draws the web app's icons (web/site/icon-*.png): three map slabs stacked on
a platform, on the page's background colour. Plain Python, no imaging library:
each pixel is the coverage of a 4x4 grid of samples.

    python3 tools/make_web_icons.py
"""
import os
import struct
import zlib

BACKGROUND = (0x20, 0x28, 0x30)
# Slabs from the bottom up: (centre x, width, colour) in units of the icon's size.
SLABS = [
    (0.50, 0.62, (0x4f, 0x9d, 0xde)),
    (0.46, 0.48, (0xf2, 0xc9, 0x4c)),
    (0.55, 0.34, (0xe8, 0x6a, 0x5a)),
]
PLATFORM = (0xd8, 0xdd, 0xe6)


def rounded_rect_cover(x, y, x0, y0, x1, y1, r):
    """1 when (x, y) lies inside the rounded rectangle, else 0."""
    if x < x0 or x > x1 or y < y0 or y > y1:
        return 0
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return 1 if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else 0


def shapes(scale, offset):
    """The icon's rectangles, in unit coordinates, scaled about the centre for the safe zone."""
    def place(x0, y0, x1, y1, r, colour):
        f = lambda v: 0.5 + (v - 0.5) * scale + offset
        return (f(x0), f(y0), f(x1), f(y1), r * scale, colour)

    out = [place(0.14, 0.74, 0.86, 0.80, 0.02, PLATFORM)]
    top = 0.74
    for cx, w, colour in SLABS:
        out.append(place(cx - w / 2, top - 0.14, cx + w / 2, top - 0.015, 0.03, colour))
        top -= 0.155
    return out


def draw(size, scale, corner):
    rects = shapes(scale, 0.0)
    n = 4
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0]
            alpha = 0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / size
                    y = (py + (sy + 0.5) / n) / size
                    if corner and not rounded_rect_cover(x, y, 0, 0, 1, 1, corner):
                        continue
                    alpha += 1
                    colour = BACKGROUND
                    for x0, y0, x1, y1, r, c in rects:
                        if rounded_rect_cover(x, y, x0, y0, x1, y1, r):
                            colour = c
                    for i in range(3):
                        acc[i] += colour[i]
            k = n * n
            if alpha:
                row += bytes(int(acc[i] / alpha + 0.5) for i in range(3))
            else:
                row += bytes(3)
            row.append(int(255 * alpha / k + 0.5))
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "site")
    # "any" icons keep rounded corners; the maskable one fills the square and keeps its
    # drawing inside the central 80% that every mask shape leaves visible.
    write_png(os.path.join(out, "icon-192.png"), 192, draw(192, 1.0, 0.18))
    write_png(os.path.join(out, "icon-512.png"), 512, draw(512, 1.0, 0.18))
    write_png(os.path.join(out, "icon-maskable-512.png"), 512, draw(512, 0.78, 0))


if __name__ == "__main__":
    main()
