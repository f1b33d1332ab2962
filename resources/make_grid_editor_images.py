#!/usr/bin/env python3
"""Draws the grid editor's two toolbar strips: eight images side by side (New, Open, Save,
Print, Find, Cut, Copy, Paste), 16 x 16 in grid_editor16.png and 32 x 32 in grid_editor32.png.

The images are the project's own, drawn here on a 16-unit design grid; run from the
repository root to write both files into resources/."""
import math
import struct
import zlib

INK = (40, 40, 48, 255)
PAPER = (250, 250, 250, 255)
BLUE = (52, 101, 164, 255)
YELLOW = (237, 212, 0, 255)
GREY = (160, 160, 168, 255)
STEEL = (110, 120, 135, 255)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.scale = size / 16.0
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the design-unit rectangle [x0, x1) x [y0, y1)."""
        s = self.scale
        for y in range(int(round(y0 * s)), int(round(y1 * s))):
            for x in range(int(round(x0 * s)), int(round(x1 * s))):
                if 0 <= x < self.size and 0 <= y < self.size:
                    self.px[y][x] = colour

    def box(self, x0, y0, x1, y1, face, edge=INK):
        """A filled rectangle with a one-pixel edge."""
        self.fill(x0, y0, x1, y1, edge)
        t = 1.0 / self.scale
        self.fill(x0 + t, y0 + t, x1 - t, y1 - t, face)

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

    def ring(self, cx, cy, radius, colour, width=1.2):
        for i in range(64):
            a0 = 2 * math.pi * i / 64
            a1 = 2 * math.pi * (i + 1) / 64
            self.line(cx + radius * math.cos(a0), cy + radius * math.sin(a0),
                      cx + radius * math.cos(a1), cy + radius * math.sin(a1), colour, width)


def page(c, x0, y0, x1, y1):
    c.box(x0, y0, x1, y1, PAPER)
    for y in range(int(y0) + 3, int(y1) - 1, 2):
        c.line(x0 + 2, y, x1 - 2.5, y, GREY, 0.6)


def draw_new(c):
    c.box(3, 1, 13, 15, PAPER)
    c.fill(10, 1, 13, 4, (0, 0, 0, 0))
    c.line(10, 1, 13, 4, INK, 0.8)
    c.line(10, 1, 10, 4, INK, 0.8)
    c.line(10, 4, 13, 4, INK, 0.8)


def draw_open(c):
    c.box(1, 4, 7, 6, YELLOW)
    c.box(1, 5, 15, 14, YELLOW)
    c.fill(2, 8, 14, 9, (196, 160, 0, 255))


def draw_save(c):
    c.box(1, 1, 15, 15, BLUE)
    c.box(4, 1, 12, 6, PAPER)
    c.box(4, 9, 12, 15, GREY)
    c.fill(9, 2, 11, 5, INK)


def draw_print(c):
    c.box(4, 1, 12, 7, PAPER)
    c.box(1, 6, 15, 12, GREY)
    c.box(4, 10, 12, 15, PAPER)
    c.fill(12, 8, 14, 9, (78, 154, 6, 255))


def draw_find(c):
    c.ring(6.5, 6.5, 4.5, INK, 1.6)
    c.line(10, 10, 14.5, 14.5, STEEL, 2.4)


def draw_cut(c):
    c.line(4, 1, 10, 10, STEEL, 1.3)
    c.line(12, 1, 6, 10, STEEL, 1.3)
    c.ring(4.5, 12.5, 2.2, INK, 1.2)
    c.ring(11.5, 12.5, 2.2, INK, 1.2)


def draw_copy(c):
    page(c, 1, 1, 10, 12)
    page(c, 6, 4, 15, 15)


def draw_paste(c):
    c.box(2, 2, 12, 15, (193, 125, 17, 255))
    c.box(5, 1, 9, 4, GREY)
    page(c, 7, 6, 15, 15)


DRAWINGS = [draw_new, draw_open, draw_save, draw_print, draw_find, draw_cut, draw_copy, draw_paste]


def png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)


def write_icons(icons):
    """Writes each (name, draw) icon at 16 x 16 and 32 x 32 as resources/<name><size>.png."""
    for name, draw in icons:
        for size in (16, 32):
            c = Canvas(size)
            draw(c)
            png("resources/%s%d.png" % (name, size), size, size, c.px)


def strip(size):
    rows = [[] for _ in range(size)]
    for draw in DRAWINGS:
        c = Canvas(size)
        draw(c)
        for y in range(size):
            rows[y].extend(c.px[y])
    png("resources/grid_editor%d.png" % size, size * len(DRAWINGS), size, rows)


if __name__ == "__main__":
    strip(16)
    strip(32)
