#!/usr/bin/env python3
"""Draws the text editor's toolbar strips and the Go icon of its command line.

editor16.png / editor32.png: twelve images side by side (New, Open, Save, Print, Find, Cut,
Copy, Paste as in the grid editor's strip, then Undo, Redo, Set Bookmark, Goto Bookmark).
editor_format16.png / editor_format32.png: seven images (Bold, Italic, Underline, Align Left,
Align Centre, Align Right, Bullet). editor_go16.png / editor_go32.png: the Go button's icon.

The images are the project's own, drawn on the grid editor's 16-unit design grid; run from the
repository root to write the files into resources/."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_grid_editor_images as grid  # noqa: E402

INK = grid.INK
BLUE = grid.BLUE
GREEN = (78, 154, 6, 255)
RED = (204, 0, 0, 255)


def arc_arrow(c, mirrored):
    """A half-turn arrow: the curve from the right over the top, the head at the left end."""
    def x(v):
        return 16 - v if mirrored else v
    points = [(12.5, 12.0), (12.8, 9.0), (12.0, 6.5), (10.0, 4.8), (7.5, 4.5), (5.0, 5.5)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x(x0), y0, x(x1), y1, BLUE, 1.6)
    c.line(x(5.0), 5.5, x(6.2), 1.8, BLUE, 1.6)
    c.line(x(5.0), 5.5, x(8.8), 7.0, BLUE, 1.6)


def draw_undo(c):
    arc_arrow(c, False)


def draw_redo(c):
    arc_arrow(c, True)


def ribbon(c, colour):
    """A bookmark ribbon with a notch cut into its foot."""
    c.box(4, 1, 11, 15, colour)
    clear = (0, 0, 0, 0)
    for i in range(8):
        h = 3.5 * (1 - i / 8.0)
        c.fill(7.5 - (3.5 - h), 15 - h, 7.5 + (3.5 - h), 15.01, clear)
    c.fill(6.9, 11.5, 8.1, 15.01, clear)


def draw_set_bookmark(c):
    ribbon(c, BLUE)
    c.line(11, 10, 15, 10, GREEN, 1.4)
    c.line(13, 8, 13, 12, GREEN, 1.4)


def draw_goto_bookmark(c):
    ribbon(c, BLUE)
    c.line(9, 10, 15, 10, GREEN, 1.4)
    c.line(15, 10, 12.5, 7.5, GREEN, 1.4)
    c.line(15, 10, 12.5, 12.5, GREEN, 1.4)


def draw_bold(c):
    c.line(4.5, 2, 4.5, 14, INK, 2.4)
    c.line(4.5, 2.5, 9.5, 2.5, INK, 2.0)
    c.line(9.5, 2.5, 11.5, 5, INK, 2.0)
    c.line(11.5, 5, 9.5, 7.5, INK, 2.0)
    c.line(4.5, 7.5, 10, 7.5, INK, 2.0)
    c.line(10, 7.5, 12, 10.5, INK, 2.0)
    c.line(12, 10.5, 10, 13.5, INK, 2.0)
    c.line(4.5, 13.5, 10, 13.5, INK, 2.0)


def draw_italic(c):
    c.line(10, 2, 6, 14, INK, 1.4)
    c.line(7.5, 2, 12.5, 2, INK, 1.2)
    c.line(3.5, 14, 8.5, 14, INK, 1.2)


def draw_underline(c):
    c.line(4.5, 1.5, 4.5, 9, INK, 1.4)
    c.line(11.5, 1.5, 11.5, 9, INK, 1.4)
    c.line(4.5, 9, 6, 11.5, INK, 1.4)
    c.line(11.5, 9, 10, 11.5, INK, 1.4)
    c.line(6, 11.5, 10, 11.5, INK, 1.4)
    c.line(2.5, 14.5, 13.5, 14.5, INK, 1.0)


def text_lines(c, spans):
    for i, (x0, x1) in enumerate(spans):
        c.line(x0, 2.5 + 3 * i, x1, 2.5 + 3 * i, INK, 1.0)


def draw_align_left(c):
    text_lines(c, [(1.5, 14.5), (1.5, 10.5), (1.5, 13), (1.5, 9), (1.5, 14.5)])


def draw_align_centre(c):
    text_lines(c, [(1.5, 14.5), (3.5, 12.5), (2.5, 13.5), (4.5, 11.5), (1.5, 14.5)])


def draw_align_right(c):
    text_lines(c, [(1.5, 14.5), (5.5, 14.5), (3, 14.5), (7, 14.5), (1.5, 14.5)])


def draw_bullet(c):
    for y in (3, 8, 13):
        c.fill(1.5, y - 1.5, 4.5, y + 1.5, BLUE)
        c.line(7, y, 14.5, y, INK, 1.0)


def draw_go(c):
    c.line(2, 8, 12, 8, GREEN, 2.6)
    c.line(14, 8, 9, 3, GREEN, 2.6)
    c.line(14, 8, 9, 13, GREEN, 2.6)


EDITOR = grid.DRAWINGS + [draw_undo, draw_redo, draw_set_bookmark, draw_goto_bookmark]
FORMAT = [draw_bold, draw_italic, draw_underline, draw_align_left, draw_align_centre, draw_align_right, draw_bullet]


def strip(name, drawings, size):
    rows = [[] for _ in range(size)]
    for draw in drawings:
        c = grid.Canvas(size)
        draw(c)
        for y in range(size):
            rows[y].extend(c.px[y])
    grid.png("resources/%s%d.png" % (name, size), size * len(drawings), size, rows)


if __name__ == "__main__":
    for size in (16, 32):
        strip("editor", EDITOR, size)
        strip("editor_format", FORMAT, size)
        strip("editor_go", [draw_go], size)
