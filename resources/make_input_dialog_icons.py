#!/usr/bin/env python3
"""Draws the title-bar icons of the input dialogs, each at 16 x 16 and 32 x 32:
input_icon_options (icon 2008, Analysis Option and the pile lengths for settlement: a pile
beside its length's dimension line), input_icon_project (icon 2010, Project Properties: a
sheet with its title block), input_icon_downdrag (icon 2030, Downdrag Option: a pile in soft
ground with the ground's drag pointing down along it), input_icon_layers (icon 2041, Soil
Layers and a layer's T-Z and Q-Z curve models: a pile through three soil layers),
input_icon_design (icon 2042, the design approach dialogs: a balance weighing the resistance
against the load) and input_icon_display (icon 2045, Display Settings: a screen showing a
ground profile, beside a colour swatch).

The images are the project's own, drawn on the grid editor images' 16-unit design grid; run
from the repository root to write the twelve files into resources/."""
from make_grid_editor_images import INK, PAPER, BLUE, GREY, STEEL, write_icons

SAND = (233, 185, 110, 255)
CLAY = (143, 89, 2, 255)
SILT = (193, 125, 17, 255)
CONCRETE = (186, 189, 182, 255)
RED = (204, 0, 0, 255)
GREEN = (78, 154, 6, 255)
SKY = (114, 159, 207, 255)


def pile(c, x0, y0, x1, y1):
    c.box(x0, y0, x1, y1, CONCRETE)


def arrow_down(c, x, y0, y1, colour, width=1.0):
    c.line(x, y0, x, y1, colour, width)
    c.line(x - 1.2, y1 - 1.5, x, y1, colour, width)
    c.line(x + 1.2, y1 - 1.5, x, y1, colour, width)


def draw_options(c):
    c.box(1, 9, 15, 15, SAND)
    pile(c, 2, 2, 7, 13)
    # The pile's length between two extension lines, an arrow head at each end.
    c.line(7, 2, 14, 2, GREY, 0.7)
    c.line(7, 13, 14, 13, GREY, 0.7)
    c.line(11.5, 2.5, 11.5, 12.5, BLUE, 1.0)
    for y, d in ((2.5, 1), (12.5, -1)):
        c.line(11.5, y, 9.7, y + 2.2 * d, BLUE, 1.0)
        c.line(11.5, y, 13.3, y + 2.2 * d, BLUE, 1.0)


def rule(c, x0, y0, x1, y1):
    """A line one pixel thick at either size along the design-unit edge x0 or y0."""
    t = 1.0 / c.scale
    c.fill(x0, y0, max(x1, x0 + t), max(y1, y0 + t), INK)


def draw_project(c):
    c.box(2, 1, 14, 15, PAPER)
    for y in (3.5, 5.5, 7.5):
        c.line(4, y, 12, y, GREY, 0.7)
    # The title block in the sheet's lower corner, its rules inside the sheet's edge.
    c.box(7, 10, 14, 15, (252, 233, 79, 255))
    rule(c, 7, 12, 14, 12)
    rule(c, 10, 12, 10, 15)


def draw_downdrag(c):
    c.box(1, 3, 15, 9, SILT)
    c.box(1, 9, 15, 15, SAND)
    pile(c, 6, 1, 10, 14)
    for x in (3.5, 12.5):
        arrow_down(c, x, 3.5, 8.5, RED, 1.1)


def draw_layers(c):
    c.box(1, 2, 15, 6, SAND)
    c.box(1, 6, 15, 10, CLAY)
    c.box(1, 10, 15, 15, GREY)
    pile(c, 7, 1, 10, 13)


def draw_design(c):
    # A balance on its post: a pan hangs by two strings from each end of the level beam; the
    # resistance (green) on the left, the smaller load (red) on the right.
    c.fill(4, 14, 12, 16, STEEL)
    c.fill(7, 3, 9, 14, STEEL)
    c.fill(7, 2, 9, 3, INK)
    c.fill(1, 3, 15, 4, INK)
    for apex, left in ((2.5, 0), (13.5, 11)):
        c.line(apex, 4, left + 0.5, 9.5, INK, 0.6)
        c.line(apex, 4, left + 4.5, 9.5, INK, 0.6)
        c.fill(left, 10, left + 5, 11, INK)
    c.fill(1, 7, 4, 10, GREEN)
    c.fill(12, 8, 15, 10, RED)


def draw_display(c):
    c.box(1, 1, 13, 11, INK)
    c.fill(2, 2, 12, 6, SKY)
    c.fill(2, 6, 12, 10, SAND)
    c.fill(6, 3, 8, 10, CONCRETE)
    c.fill(5, 11, 9, 13, STEEL)
    c.fill(3, 13, 11, 14, STEEL)
    c.box(11, 9, 15.5, 15.5, BLUE)


ICONS = [("input_icon_options", draw_options), ("input_icon_project", draw_project),
         ("input_icon_downdrag", draw_downdrag), ("input_icon_layers", draw_layers),
         ("input_icon_design", draw_design), ("input_icon_display", draw_display)]

if __name__ == "__main__":
    write_icons(ICONS)
