#!/usr/bin/env python3
"""Writes the two toolbar strips of resources/application.fres (16 x 16 images side by side).

Generic actions (new, open, save, print, properties, settings, lock, run, help, copy) are copied
from Debian's tango-icon-theme (public domain); the geotechnical ones are drawn here. Run from
the repository root with the folder of the unpacked package's 16x16 icons:

    apt-get download tango-icon-theme && dpkg -x tango-icon-theme_*.deb /tmp/tango
    resources/make_toolbar_images.py /tmp/tango/usr/share/icons/Tango/16x16

The strips are committed; resources/IMAGES.md lists where each image comes from."""
import struct
import sys
import zlib

SIZE = 16


def read_png(path):
    """16 x 16 RGBA, 8 bits, not interlaced (the only form the tango 16x16 icons take)."""
    data = open(path, "rb").read()
    pos = 8
    idat = b""
    width = height = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * 4:x * 4 + 4]) for x in range(width)])
        prev = line
    return rows


def write_png(path, images):
    width = SIZE * len(images)
    raw = bytearray()
    for y in range(SIZE):
        raw.append(0)
        for image in images:
            for x in range(SIZE):
                raw += bytes(image[y][x])

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


CLEAR = (0, 0, 0, 0)
DARK = (60, 60, 60, 255)
CONCRETE = (150, 150, 150, 255)
LIGHT = (205, 205, 205, 255)
CLAY = (176, 122, 72, 255)
SAND = (232, 200, 110, 255)
ROCK = (120, 110, 100, 255)
WATER = (60, 110, 210, 255)
RED = (200, 40, 30, 255)
GREEN = (40, 140, 60, 255)
BLUE = (0, 0, 239, 255)


class Canvas:
    def __init__(self):
        self.px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(SIZE, y1 + 1)):
            for x in range(max(0, x0), min(SIZE, x1 + 1)):
                self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0, colour)
        self.rect(x0, y1, x1, y1, colour)
        self.rect(x0, y0, x0, y1, colour)
        self.rect(x1, y0, x1, y1, colour)

    def dot(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = colour

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def arrow_down(self, x, y0, y1, colour):
        self.rect(x, y0, x, y1, colour)
        self.line(x - 2, y1 - 2, x, y1, colour)
        self.line(x + 2, y1 - 2, x, y1, colour)

    def arrow_up(self, x, y0, y1, colour):
        self.rect(x, y1, x, y0, colour)
        self.line(x - 2, y1 + 2, x, y1, colour)
        self.line(x + 2, y1 + 2, x, y1, colour)

    def pile(self, x0, x1, y0, y1):
        self.rect(x0, y0, x1, y1, CONCRETE)
        self.frame(x0, y0, x1, y1, DARK)


def soil_bands(c, x0=0, x1=15):
    c.rect(x0, 2, x1, 5, SAND)
    c.rect(x0, 6, x1, 9, CLAY)
    c.rect(x0, 10, x1, 13, ROCK)
    c.frame(x0, 2, x1, 13, DARK)


def pile_sections():
    c = Canvas()
    c.pile(2, 5, 1, 14)
    c.frame(8, 3, 14, 9, DARK)  # the section of the pile, a square with its core
    c.rect(9, 4, 13, 8, LIGHT)
    c.rect(10, 5, 12, 7, CONCRETE)
    c.line(6, 6, 7, 6, DARK)
    return c.px


def soil_materials():
    c = Canvas()
    for (x, y, colour) in ((1, 1, SAND), (8, 1, CLAY), (1, 8, ROCK), (8, 8, WATER)):
        c.rect(x, y, x + 6, y + 6, colour)
        c.frame(x, y, x + 6, y + 6, DARK)
    return c.px


def soil_layers():
    c = Canvas()
    soil_bands(c)
    return c.px


def end_bearing():
    c = Canvas()
    c.rect(0, 11, 15, 15, CLAY)
    c.pile(5, 10, 0, 10)
    c.arrow_up(3, 15, 8, RED)
    c.arrow_up(12, 15, 8, RED)
    return c.px


def downdrag():
    c = Canvas()
    c.rect(0, 0, 4, 15, CLAY)
    c.rect(11, 0, 15, 15, CLAY)
    c.pile(6, 9, 0, 15)
    c.arrow_down(2, 2, 12, RED)
    c.arrow_down(13, 2, 12, RED)
    return c.px


def cpt_manager():
    c = Canvas()
    c.rect(1, 0, 14, 15, (250, 250, 250, 255))
    c.frame(1, 0, 14, 15, DARK)
    trace = [3, 4, 6, 5, 8, 7, 10, 9, 6, 8, 11, 12, 10, 12]
    for y in range(1, 14):
        c.line(trace[y - 1], y, trace[y], y + 1, BLUE)
    return c.px


def design_approach():
    c = Canvas()
    c.rect(2, 1, 13, 14, (250, 250, 250, 255))
    c.frame(2, 1, 13, 14, DARK)
    for y in (4, 7, 10):
        c.rect(4, y, 7, y, CONCRETE)
    c.line(8, 8, 9, 10, GREEN)
    c.line(9, 10, 12, 4, GREEN)
    return c.px


def axial_load():
    c = Canvas()
    c.rect(0, 7, 15, 15, SAND)
    c.pile(6, 9, 6, 15)
    c.arrow_down(7, 0, 5, RED)
    c.arrow_down(8, 0, 5, RED)
    return c.px


def summary(picture):
    """A small picture at the top left over lines of text."""
    c = Canvas()
    c.rect(0, 0, 15, 15, (250, 250, 250, 255))
    c.frame(0, 0, 15, 15, DARK)
    picture(c)
    for y in (10, 12):
        c.rect(2, y, 13, y, CONCRETE)
    return c.px


def layer_summary():
    def bands(c):
        c.rect(2, 2, 13, 3, SAND)
        c.rect(2, 4, 13, 5, CLAY)
        c.rect(2, 6, 13, 7, ROCK)
    return summary(bands)


def pile_summary():
    def pile(c):
        c.rect(6, 2, 9, 7, CONCRETE)
        c.frame(6, 2, 9, 7, DARK)
    return summary(pile)


def analysis_results():
    c = Canvas()
    c.rect(0, 0, 15, 15, (250, 250, 250, 255))
    c.rect(2, 1, 2, 14, DARK)
    c.rect(2, 14, 14, 14, DARK)
    curve = [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]
    for i, x in enumerate(curve):
        c.dot(x + 1, 2 + round(10 * (i / 10) ** 0.5), BLUE)
    return c.px


def main():
    tango = sys.argv[1].rstrip("/") + "/"

    def t(name):
        return read_png(tango + name + ".png")

    main_bar = [
        t("actions/document-new"), t("actions/document-open"), t("actions/document-save"),
        t("actions/document-save-as"), t("actions/document-print"),
        t("actions/document-properties"), t("categories/preferences-system"),
        pile_sections(), soil_materials(), soil_layers(), end_bearing(), downdrag(),
        cpt_manager(), design_approach(), axial_load(),
        t("actions/system-lock-screen"), t("actions/media-playback-start"),
        t("apps/help-browser"),
    ]
    pane_bar = [
        layer_summary(), pile_summary(), t("categories/preferences-desktop"),
        t("actions/edit-copy"), analysis_results(),
    ]
    write_png("resources/toolbar30101.png", main_bar)
    write_png("resources/toolbar30102.png", pane_bar)


if __name__ == "__main__":
    main()
