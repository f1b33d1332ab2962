#!/usr/bin/env python3
"""Draws the title-bar icon of the settlement charts' dialogs (icon 2022: a pile with the axial
force along it falling from the head to the toe, over two soil bands) at 16 x 16 and 32 x 32.

The image is the project's own, drawn on the grid editor images' 16-unit design grid; run from
the repository root to write settlement_icon16.png and settlement_icon32.png into resources/."""
from make_grid_editor_images import Canvas, INK, BLUE, GREY, png

SAND = (233, 185, 110, 255)
CLAY = (143, 89, 2, 255)
CONCRETE = (186, 189, 182, 255)


def draw(c):
    c.box(1, 3, 15, 9, SAND)
    c.box(1, 9, 15, 15, CLAY)
    c.box(2, 1, 5, 14, CONCRETE)
    c.line(2, 1, 2, 14, GREY, 0.7)
    c.line(5, 1, 5, 14, GREY, 0.7)
    c.line(7, 1.5, 7, 14.5, INK, 0.9)
    c.line(7, 1.5, 15, 1.5, INK, 0.9)
    points = [(14, 1.5), (13, 5), (11, 9), (9, 12), (8, 14)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, BLUE, 1.4)


if __name__ == "__main__":
    for size in (16, 32):
        c = Canvas(size)
        draw(c)
        png("resources/settlement_icon%d.png" % size, size, size, c.px)
