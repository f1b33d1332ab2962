#!/usr/bin/env python3
"""Writes the small PNG images of the test and demo resource files (tests/fixtures/resources,
tests/demo). Run from the repository root; the images are committed, this only remakes them."""
import math
import struct
import zlib


def png(path, width, height, pixel, alpha=True):
    """pixel(x, y) -> (r, g, b, a); RGBA when alpha, else RGB."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixel(x, y)
            rows += bytes((r, g, b, a) if alpha else (r, g, b))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def strip(x, y):
    # Three 16 x 16 images: red opaque; green, its left half transparent; blue at alpha 128.
    n = x // 16
    if n == 0:
        return (255, 0, 0, 255)
    if n == 1:
        return (0, 255, 0, 0 if x % 16 < 8 else 255)
    return (0, 0, 255, 128)


fixtures = "tests/fixtures/resources/"
png(fixtures + "strip.png", 48, 16, strip)
png(fixtures + "icon16.png", 16, 16, lambda x, y: (10, 20, 30, 255))
png(fixtures + "icon32.png", 32, 32, lambda x, y: (40, 50, 60, 255))
# An RGB picture whose top-left pixel is the colour a transparent load makes clear.
png(fixtures + "picture.png", 20, 10,
    lambda x, y: (255, 0, 255, 255) if (x, y) == (0, 0) else (x * 12, y * 25, 100, 255), alpha=False)

# The demo's toolbar pictures: a cross, three discs and a lock, 16 x 16 each.
colours = [(214, 64, 52), (76, 160, 80), (62, 110, 196)]


def disc(colour, x, y):
    r = math.hypot(x - 7.5, y - 7.5)
    if r < 6.0:
        return colour + (255,)
    if r < 7.2:
        return tuple(c // 2 for c in colour) + (255,)
    return (0, 0, 0, 0)


def cross(x, y):
    on = (x - y in (0, 1) or x + y in (15, 16)) and 2 <= x <= 13
    return (180, 30, 30, 255) if on else (0, 0, 0, 0)


def lock(x, y):
    body = 3 <= x <= 12 and 7 <= y <= 14
    ring = math.hypot(x - 7.5, y - 7.0)
    if body and x == 7 and 9 <= y <= 11:
        return (60, 40, 10, 255)
    if body:
        return (196, 150, 40, 255)
    if y < 7 and 3.0 <= ring <= 4.6:
        return (110, 110, 110, 255)
    return (0, 0, 0, 0)


def main_strip(x, y):
    n, x = divmod(x, 16)
    if n == 0:
        return cross(x, y)
    if n <= 3:
        return disc(colours[n - 1], x, y)
    return lock(x, y)


png("tests/demo/toolbar.png", 80, 16, main_strip)
png("tests/demo/discs.png", 48, 16, lambda x, y: disc(colours[x // 16], x % 16, y))
png("tests/demo/icon32.png", 32, 32, lambda x, y: disc(colours[2], x // 2, y // 2))
png("tests/demo/icon16.png", 16, 16, lambda x, y: disc(colours[2], x, y))
