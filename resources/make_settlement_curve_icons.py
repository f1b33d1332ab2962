#!/usr/bin/env python3
"""Draws the title-bar icon of the load-settlement windows and their data table (icon 2018: two
load-settlement curves bending down from the origin under a load axis, over a paper ground) at
16 x 16 and 32 x 32.

The image is the project's own, drawn on the grid editor images' 16-unit design grid; run from
the repository root to write settlement_curves_icon16.png and settlement_curves_icon32.png into
resources/."""
from make_grid_editor_images import Canvas, INK, BLUE, PAPER, png

RED = (204, 0, 0, 255)


def draw(c):
    c.box(1, 1, 15, 15, PAPER)
    c.line(3, 3, 14, 3, INK, 0.9)
    c.line(3, 3, 3, 14, INK, 0.9)
    stiff = [(3, 3), (7, 4), (10, 5.5), (12, 8), (13, 12)]
    soft = [(3, 3), (6, 5), (8, 8), (9, 11), (9.5, 14)]
    for points, colour in ((stiff, BLUE), (soft, RED)):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            c.line(x0, y0, x1, y1, colour, 1.3)


if __name__ == "__main__":
    for size in (16, 32):
        c = Canvas(size)
        draw(c)
        png("resources/settlement_curves_icon%d.png" % size, size, size, c.px)
