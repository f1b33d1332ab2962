#!/usr/bin/env python3
"""Draws the CPT dialogs' icon (icon 2032) at 16 x 16 (cpt_icon16.png) and 32 x 32
(cpt_icon32.png): a cone penetrometer pushed into layered ground beside its cone resistance
trace.

The image is the project's own, drawn on the grid editor images' 16-unit design grid; run from
the repository root to write both files into resources/."""
from make_grid_editor_images import Canvas, INK, PAPER, png

CLAY = (176, 134, 92, 255)
SAND = (230, 200, 120, 255)
ROCK = (150, 150, 160, 255)
STEEL = (90, 100, 115, 255)
TRACE = (204, 0, 0, 255)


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
    png("resources/cpt_icon%d.png" % size, size, size, canvas.px)
