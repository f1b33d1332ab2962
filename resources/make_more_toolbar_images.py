#!/usr/bin/env python3
"""Writes the strips of toolbars 30103, 30104, 30105 and 30108 (resources/application.fres).

Display Settings, Copy Graph and Analysis Results are taken from the committed strip of
make_toolbar_images.py, the T-Z curve, the T-Z and Q-Z settlement curve and the further results
from make_results_toolbar_images.py's; the Q-W curve is drawn here. The commands of 30105 and
30108 have no name the program can show: each button shows its command's number, the last three
digits of it, so that no image claims a meaning the command was never given.
Run from the repository root with PYTHONPATH=resources."""
from make_results_toolbar_images import PAPER, axes, strip_image
from make_toolbar_images import CONCRETE, DARK, RED, Canvas, write_png

# Digits three pixels wide and five high, one text row a digit ("#" lit).
DIGITS = {
    "0": ("###", "#.#", "#.#", "#.#", "###"),
    "1": (".#.", "##.", ".#.", ".#.", "###"),
    "2": ("###", "..#", "###", "#..", "###"),
    "3": ("###", "..#", "###", "..#", "###"),
    "4": ("#.#", "#.#", "###", "..#", "..#"),
    "5": ("###", "#..", "###", "..#", "###"),
    "6": ("###", "#..", "###", "#.#", "###"),
    "7": ("###", "..#", "..#", "..#", "..#"),
    "8": ("###", "#.#", "###", "#.#", "###"),
    "9": ("###", "#.#", "###", "..#", "###"),
}


def command_number(command):
    """A framed face with the command's last three digits across its middle."""
    c = Canvas()
    c.rect(0, 1, 15, 14, PAPER)
    c.frame(0, 1, 15, 14, CONCRETE)
    for k, digit in enumerate(str(command)[-3:]):
        for y, row in enumerate(DIGITS[digit]):
            for x, lit in enumerate(row):
                if lit == "#":
                    c.dot(3 + 4 * k + x, 5 + y, DARK)
    return c.px


def qw_curve():
    """Load Q on the pile head across the top, its settlement w down: a curve that settles little
    at first and plunges at the end."""
    c = axes()
    c.rect(2, 1, 14, 1, DARK)
    points = [(3 + i, 2 + round(11 * (i / 11) ** 3)) for i in range(12)]
    for x, y in points:
        c.dot(x, y, RED)
    # The readings of a load test along it.
    for x, y in points[1::3]:
        c.rect(x, y - 1, x + 1, y, RED)
    return c.px


def main():
    pane_bar = "resources/toolbar30102.png"
    results_bar = "resources/toolbar30106.png"
    write_png("resources/toolbar30103.png", [strip_image(pane_bar, 2), strip_image(pane_bar, 3)])
    write_png("resources/toolbar30104.png", [
        strip_image(pane_bar, 4),       # Analysis Results
        strip_image(results_bar, 4),    # T-Z Curve Plot
        qw_curve(),                     # Q-W Curve
        strip_image(results_bar, 6),    # load settlement, T-Z and Q-Z method
        strip_image(results_bar, 8),    # More Pile Settlement Analysis Results
    ])
    write_png("resources/toolbar30105.png", [command_number(n) for n in (
        40137, 40138, 40143, 40121, 40151, 40145, 40106, 40136, 40167)])
    write_png("resources/toolbar30108.png", [command_number(n) for n in (
        40137, 40138, 40119, 40143, 40121, 40151, 40144, 40145)])


if __name__ == "__main__":
    main()
