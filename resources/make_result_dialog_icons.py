#!/usr/bin/env python3
"""Draws the title-bar icons of the results' small dialogs, each at 16 x 16 and 32 x 32:
result_icon_tz (icon 2002, the T-Z calculation text: a pile shaft with a t-z curve beside it),
result_icon_style (icon 2004, Edit Plot Setting: three curves in their colours over a swatch)
and result_icon_qz (icon 2020, the Q-Z calculation text: a pile toe with a q-z curve below it).

The images are the project's own, drawn on the grid editor images' 16-unit design grid; run
from the repository root to write the six files into resources/."""
from make_grid_editor_images import INK, PAPER, BLUE, GREY, write_icons

RED = (204, 0, 0, 255)
GREEN = (78, 154, 6, 255)
CONCRETE = (186, 189, 182, 255)


def axes(c):
    c.line(5.5, 2, 5.5, 14, INK, 0.9)
    c.line(5.5, 14, 15, 14, INK, 0.9)


def curve(c, points, colour, width=1.2):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, colour, width)


def draw_tz(c):
    c.box(1, 1, 5, 15, CONCRETE)
    for y in (4, 8, 12):
        c.line(5, y, 4, y + 1, GREY, 0.7)
    axes(c)
    curve(c, [(5.5, 14), (7, 9), (9, 6), (12, 5), (15, 5)], BLUE)


def draw_style(c):
    c.box(1, 1, 15, 15, PAPER)
    curve(c, [(3, 12), (6, 8), (9, 6), (13, 4)], RED)
    curve(c, [(3, 13), (6, 11), (9, 10), (13, 9)], BLUE)
    for x in (3, 7, 11):
        c.line(x, 13.5 - 0.0, x + 2, 13.5, GREEN, 1.2)


def draw_qz(c):
    c.box(5, 1, 11, 6, CONCRETE)
    c.fill(4, 6, 12, 7, INK)
    c.line(2, 8.5, 2, 15, INK, 0.9)
    c.line(2, 8.5, 15, 8.5, INK, 0.9)
    curve(c, [(2, 8.5), (4, 12), (7, 13.5), (11, 14.2), (15, 14.5)], BLUE)


ICONS = [("result_icon_tz", draw_tz), ("result_icon_style", draw_style), ("result_icon_qz", draw_qz)]

if __name__ == "__main__":
    write_icons(ICONS)
