#!/usr/bin/env python3
"""Draws the Apply buttons' icon (icon 2034: a green check mark over a sheet) at 16 x 16 and
32 x 32.

The image is the project's own, drawn on the grid editor images' 16-unit design grid; run from
the repository root to write apply_icon16.png and apply_icon32.png into resources/."""
from make_grid_editor_images import Canvas, INK, GREY, png

PAPER = (255, 255, 255, 255)
GREEN = (78, 154, 6, 255)


def draw(c):
    c.box(2, 1, 11, 15, PAPER)
    c.line(2, 1, 2, 15, GREY, 0.7)
    c.line(11, 1, 11, 15, GREY, 0.7)
    c.line(2, 1, 11, 1, GREY, 0.7)
    c.line(2, 15, 11, 15, GREY, 0.7)
    for y in (4, 6.5, 9):
        c.line(4, y, 9, y, INK, 0.6)
    c.line(5, 10, 8.5, 13.5, GREEN, 2.2)
    c.line(8.5, 13.5, 15, 5, GREEN, 2.2)


if __name__ == "__main__":
    for size in (16, 32):
        c = Canvas(size)
        draw(c)
        png("resources/apply_icon%d.png" % size, size, size, c.px)
