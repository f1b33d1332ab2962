#!/usr/bin/env python3
"""Writes the results window's toolbar strips, toolbar30106.png (top) and toolbar30107.png (the
page's upright bar). Print, the output file, the two input summaries and the chart options are
taken from the committed strips of make_toolbar_images.py; the result views are drawn here.
Run from the repository root with PYTHONPATH=resources."""
from make_toolbar_images import (BLUE, DARK, GREEN, RED, Canvas, read_png, write_png, SIZE,
                                 analysis_results)

PAPER = (250, 250, 250, 255)


def strip_image(path, index):
    rows = read_png(path)
    return [row[index * SIZE:(index + 1) * SIZE] for row in rows]


def axes():
    c = Canvas()
    c.rect(0, 0, 15, 15, PAPER)
    c.rect(2, 1, 2, 14, DARK)
    c.rect(2, 14, 14, 14, DARK)
    return c


def capacity_curves():
    """Three curves of capacity growing with depth."""
    c = axes()
    for k, colour in enumerate((BLUE, RED, GREEN)):
        for i in range(11):
            c.dot(3 + i, 2 + round((9 - 3 * k) * (i / 10) ** 0.5) + k, colour)
    return c.px


def spring_curve(colour):
    """A curve rising steeply and levelling off: a t-z or q-z curve."""
    c = axes()
    for i in range(11):
        c.dot(3 + i, 13 - round(10 * (1 - (1 - i / 10) ** 3)), colour)
    return c.px


def settlement_curve(colour, points=False):
    """Load across, settlement down."""
    c = axes()
    c.rect(2, 1, 14, 1, DARK)
    for i in range(11):
        y = 2 + round(11 * (i / 10) ** 2)
        c.dot(3 + i, y, colour)
        if points and i % 3 == 0:
            c.dot(3 + i, y - 1, colour)
    return c.px


def force_distribution():
    """Axial force falling with depth along the pile."""
    c = Canvas()
    c.rect(0, 0, 15, 15, PAPER)
    c.rect(3, 1, 3, 14, DARK)
    for i in range(12):
        c.rect(4, 2 + i, 4 + round(10 * (1 - i / 11)), 2 + i, BLUE)
    return c.px


def main():
    main_bar = "resources/toolbar30101.png"
    pane_bar = "resources/toolbar30102.png"
    top = [
        strip_image(main_bar, 4),          # Print Report
        strip_image(main_bar, 5),          # View Output File
        analysis_results(),                # Single Axial Design Capacity Plot
        capacity_curves(),                 # Multiple Axial Design Capacity Plot
        spring_curve(BLUE),                # T-Z Curve Plot
        spring_curve(RED),                 # Q-Z Curve Plot
        settlement_curve(BLUE),            # load settlement, T-Z and Q-Z method
        settlement_curve(GREEN, True),     # load settlement, Fleming's method
        force_distribution(),              # More Pile Settlement Analysis Results
        strip_image(pane_bar, 2),          # Chart Option
    ]
    write_png("resources/toolbar30106.png", top)
    write_png("resources/toolbar30107.png", [strip_image(pane_bar, 0), strip_image(pane_bar, 1)])


if __name__ == "__main__":
    main()
