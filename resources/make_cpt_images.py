#!/usr/bin/env python3
"""Draws the CPT dialogs' icon (icon 2032) at 16 x 16 (cpt_icon16.png) and 32 x 32
(cpt_icon32.png): a cone penetrometer pushed into layered ground beside its cone resistance
trace.

The image is the project's own, drawn here on a 16-unit design grid; run from the repository
root to write both files into resources/."""
import struct
import zlib

INK = (40, 40, 48, 255)
SKY = (0, 0, 0, 0)
CLAY = (176, 134, 92, 255)
SAND = (230, 200, 120, 255)
ROCK = (150, 150, 160, 255)
STEEL = (90, 100, 115, 255)
TRACE = (204, 0, 0, 255)
PAPER = (250, 250, 250, 255)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.scale = size / 16.0
        self.px = [[SKY] * size for _ in range(size)]

    def fill(self, x0, y0, x1, y1, colour):
        s = self.scale
        for y in range(int(round(y0 * s)), int(round(y1 * s))):
            for x in range(int(round(x0 * s)), int(round(x1 * s))):
                if 0 <= x < self.size and 0 <= y < self.size:
                    self.px[y][x] = colour

    def line(self, x0, y0, x1, y1, colour, width=1.0):
        s = self.scale
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * s * 2) + 1
        r = max(0.5, width * s / 2.0)
        for i in range(steps + 1):
            cx = (x0 + (x1 - x0) * i / steps) * s
            cy = (y0 + (y1 - y0) * i / steps) * s
            for y in range(int(cy - r), int(cy + r) + 1):
                for x in range(int(cx - r), int(cx + r) + 1):
                    if 0 <= x < self.size and 0 <= y < self.size and (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                        self.px[y][x] = colour

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def draw(c):
    # Ground in three layers under a thin surface line.
    c.fill(0, 4, 16, 8, CLAY)
    c.fill(0, 8, 16, 12, SAND)
    c.fill(0, 12, 16, 16, ROCK)
    c.fill(0, 4, 16, 4.6, INK)
    # The rod and its cone, pushed from above the surface into the sand.
    c.fill(3.2, 0.5, 4.8, 10, STEEL)
    for i in range(4):
        c.fill(3.2 + i * 0.25, 10 + i * 0.5, 4.8 - i * 0.25, 10.5 + i * 0.5, STEEL)
    # The cone resistance trace on a chart strip beside it.
    c.fill(8, 1, 15, 15, PAPER)
    c.line(8, 1, 8, 15, INK, 0.6)
    c.line(8, 1, 15, 1, INK, 0.6)
    points = [(9, 2), (10, 4), (9.5, 6), (11, 8), (13, 10), (12, 12), (14, 14.5)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, TRACE, 1.0)


for size in (16, 32):
    canvas = Canvas(size)
    draw(canvas)
    with open("resources/cpt_icon%d.png" % size, "wb") as f:
        f.write(canvas.png())
