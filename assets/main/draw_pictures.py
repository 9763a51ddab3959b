#!/usr/bin/env python3
"""Draws the main window's pictures as XPM text files next to this script.

Run it again after changing a drawing; the XPM files are committed so the
build needs nothing but Qt.
"""

import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent

SILVER = (192, 192, 192)
RED = (255, 0, 0)
GREY = (153, 153, 153)
BLUE = (0, 0, 255)
YELLOW = (255, 255, 0)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
NONE = None  # transparent


def canvas(size, colour):
    return [[colour] * size for _ in range(size)]


def put(img, cells, colour, dx=0, dy=0):
    size = len(img)
    for x, y in cells:
        x, y = x + dx, y + dy
        if 0 <= x < size and 0 <= y < size:
            img[y][x] = colour


def rect(x0, x1, y0, y1):
    """Cells of columns x0..x1 and rows y0..y1, both inclusive."""
    return {(x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)}


def stroke(ax, ay, bx, by, half_width, clip):
    """Cells within half_width of the segment a-b, kept inside clip."""
    cells = set()
    length = math.hypot(bx - ax, by - ay)
    for x, y in clip:
        px, py = x + 0.5, y + 0.5
        t = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / (length * length)
        t = min(1.0, max(0.0, t))
        qx, qy = ax + t * (bx - ax), ay + t * (by - ay)
        if math.hypot(px - qx, py - qy) <= half_width:
            cells.add((x, y))
    return cells


# The operator symbols of the 43 x 43 buttons.
BAR = rect(4, 39, 15, 24)
BIG_BOX = rect(4, 39, 3, 36)
SYMBOLS = {
    "plus": rect(16, 27, 3, 36) | rect(4, 39, 14, 24),
    "minus": BAR,
    "times": stroke(4, 3, 40, 37, 4.3, BIG_BOX) | stroke(40, 3, 4, 37, 4.3, BIG_BOX),
    "divide": BAR | rect(18, 25, 3, 10) | rect(18, 25, 29, 36),
}
EQUALS = rect(6, 37, 11, 18) | rect(6, 37, 22, 29)


def button_picture(symbol, colour):
    img = canvas(43, SILVER)
    put(img, symbol, GREY, dx=-2, dy=2)  # the shadow falls to the left and down
    put(img, symbol, colour)
    return img


def clock_frame(i):
    """32 x 32 clock face; the hand points i * 45 degrees clockwise from 12."""
    img = canvas(32, NONE)
    cx = cy = 15.5  # centre of the 31-pixel face spanning columns and rows 0..30
    r = 15.5
    for y in range(31):
        for x in range(31):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= r:
                img[y][x] = YELLOW if d > r - 1.2 else BLUE
    c = 15  # the centre pixel
    # Ticks at 12, 3, 6 and 9, dots between them.
    put(img, {(c, y) for y in range(1, 4)}, YELLOW)
    put(img, {(c, y) for y in range(27, 30)}, YELLOW)
    put(img, {(x, c) for x in range(1, 4)}, YELLOW)
    put(img, {(x, c) for x in range(27, 30)}, YELLOW)
    for k in range(4):
        a = math.radians(45 + 90 * k)
        x = round(c + 12 * math.sin(a))
        y = round(c - 12 * math.cos(a))
        put(img, {(x, y)}, YELLOW)
    a = math.radians(45 * i)
    hand = set()
    for step in range(0, 141):
        t = step / 10
        hand.add((round(c + t * math.sin(a)), round(c - t * math.cos(a))))
    put(img, hand, WHITE)
    return img


def operators_icon():
    """32 x 32, four yellow squares with red operators and black shadows."""
    img = canvas(32, BLACK)
    small = {
        "plus": rect(6, 8, 2, 12) | rect(2, 12, 6, 8),
        "minus": rect(2, 12, 6, 8),
        "divide": rect(2, 12, 6, 8) | rect(6, 8, 2, 3) | rect(6, 8, 11, 12),
        "times": stroke(2, 2, 13, 13, 1.2, rect(2, 12, 2, 12))
        | stroke(13, 2, 2, 13, 1.2, rect(2, 12, 2, 12)),
    }
    layout = [("plus", 0, 0), ("minus", 16, 0), ("divide", 0, 16), ("times", 16, 16)]
    for name, ox, oy in layout:
        put(img, rect(ox, ox + 14, oy, oy + 14), YELLOW)
        cells = {(x + ox, y + oy) for x, y in small[name]}
        put(img, cells, BLACK, dx=1, dy=1)
        put(img, cells, RED)
    return img


def write_xpm(name, img):
    colours = sorted({c for row in img for c in row}, key=lambda c: (c is not None, c))
    keys = ".abcdefghijklmnop"
    key = {c: keys[n] for n, c in enumerate(colours)}
    lines = [f'"{len(img[0])} {len(img)} {len(colours)} 1",']
    for c in colours:
        value = "None" if c is None else "#%02X%02X%02X" % c
        lines.append(f'"{key[c]} c {value}",')
    for row in img:
        lines.append('"' + "".join(key[c] for c in row) + '",')
    lines[-1] = lines[-1].rstrip(",")
    ident = name.replace("-", "_")
    text = f"/* XPM */\nstatic const char* {ident}[] = {{\n" + "\n".join(lines) + "\n};\n"
    (HERE / f"{name}.xpm").write_text(text)


def main():
    for name, symbol in SYMBOLS.items():
        write_xpm(name, button_picture(symbol, RED))
    write_xpm("equals", button_picture(EQUALS, BLUE))
    for i in range(8):
        write_xpm(f"clock{i}", clock_frame(i))
    write_xpm("operators", operators_icon())


if __name__ == "__main__":
    main()
