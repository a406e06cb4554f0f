#!/usr/bin/env python3
"""Draws the demo's pictures as PNG files into a data folder (default: data/ beside this file).

Only the standard library: rows of RGB bytes, compressed with zlib. Every background keeps a
flat square of its own colour in its top-left corner, so that a screenshot tells the scenes
apart by one pixel; the click-wait cursor is pure magenta, a colour nothing else uses.
"""

import os
import struct
import sys
import zlib


def write_png(path, width, height, rows):
    """rows: a list of `height` byte strings of width * 3 RGB bytes."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    raw = b"".join(b"\x00" + row for row in rows)
    head = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) +
            chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def rgb(colour, count):
    return bytes(colour) * count


def background(path, base, accent, shape):
    """640 x 480: `base` everywhere, `accent` where shape(x, y) holds, except in the flat
    top-left square that tells the scenes apart."""
    rows = []
    for y in range(480):
        row = bytearray(rgb(base, 640))
        for x in range(120 if y < 120 else 0, 640):
            if shape(x, y):
                row[x * 3:x * 3 + 3] = bytes(accent)
        rows.append(bytes(row))
    write_png(path, 640, 480, rows)


def masked_figure(path, width, height, colour, inside):
    """A character: the picture in the left half, its grey mask (black opaque) in the right."""
    rows = []
    for y in range(height):
        left = b"".join(bytes(colour) if inside(x, y) else b"\xff\xff\xff" for x in range(width))
        right = b"".join(b"\x00\x00\x00" if inside(x, y) else b"\xff\xff\xff" for x in range(width))
        rows.append(left + right)
    write_png(path, width * 2, height, rows)


def sheet(path, cell_w, cell_h, colours, inside):
    """Cells one below the other, each the picture beside its mask."""
    rows = []
    for colour in colours:
        for y in range(cell_h):
            left = b"".join(bytes(colour) if inside(x, y) else b"\xff\xff\xff"
                            for x in range(cell_w))
            right = b"".join(b"\x00\x00\x00" if inside(x, y) else b"\xff\xff\xff"
                             for x in range(cell_w))
            rows.append(left + right)
    write_png(path, cell_w * 2, cell_h * len(colours), rows)


def frame(path, width, height, colour, see_through):
    """A message-window frame: the picture beside its grey mask, letting see_through/255 of
    the scene behind show."""
    row = rgb(colour, width) + rgb((see_through,) * 3, width)
    write_png(path, width * 2, height, [row] * height)


def person(cx, head_r, body_w, top):
    def inside(x, y):
        head = (x - cx) ** 2 + (y - top - head_r) ** 2 <= head_r ** 2
        body = abs(x - cx) <= body_w // 2 and top + 2 * head_r <= y
        return head or body
    return inside


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "data")
    os.makedirs(out, exist_ok=True)
    p = lambda name: os.path.join(out, name + ".png")
    # Backgrounds: title, room, park, sea.
    background(p("title"), (20, 24, 80), (60, 70, 160),
               lambda x, y: 150 <= y <= 200 and 140 <= x <= 500)
    background(p("room"), (210, 170, 120), (150, 200, 240),
               lambda x, y: 60 <= y <= 200 and 380 <= x <= 560)
    background(p("park"), (70, 150, 70), (150, 200, 240), lambda x, y: y < 120 and x > 200)
    background(p("sea"), (30, 90, 190), (240, 230, 180), lambda x, y: y > 300)
    # The last scene's evening, a window with the sky in it on the right.
    background(p("evening"), (170, 90, 70), (90, 60, 120),
               lambda x, y: 40 <= y <= 200 and 500 <= x <= 620)
    # Two characters, 200 x 300, each beside its mask.
    masked_figure(p("mina"), 200, 300, (230, 120, 140), person(100, 40, 120, 10))
    masked_figure(p("yui"), 200, 300, (120, 200, 230), person(100, 36, 100, 20))
    # Message window frames: the wide one below and the tall one for vertical text.
    frame(p("mesbody"), 600, 120, (16, 16, 48), 40)
    frame(p("mestate"), 150, 300, (16, 16, 48), 40)
    frame(p("meshead"), 160, 34, (80, 20, 20), 0)
    # The click-wait cursor: four magenta frames of 16 x 16, a diamond that breathes.
    frames = []
    for size in (7, 6, 5, 6):
        frames.append(lambda x, y, s=size: abs(x - 8) + abs(y - 8) <= s)
    rows = []
    for inside in frames:
        for y in range(16):
            left = b"".join(b"\xff\x00\xff" if inside(x, y) else b"\xff\xff\xff" for x in range(16))
            right = b"".join(b"\x00\x00\x00" if inside(x, y) else b"\xff\xff\xff"
                             for x in range(16))
            rows.append(left + right)
    write_png(p("cursor"), 32, 64, rows)
    # A star twinkling in the evening window: four frames of 64 x 64, each its own file, in
    # colours that neither the scenes, the text nor the cursor use, so a frame tells itself apart.
    star_colours = [(250, 230, 60), (250, 150, 40), (120, 240, 120), (90, 230, 250)]
    for index, (colour, size) in enumerate(zip(star_colours, (30, 22, 26, 18))):
        masked_figure(p("star%d" % index), 64, 64, colour,
                      lambda x, y, s=size: abs(x - 32) + abs(y - 32) <= s)
    # The choice button: normal, pointed, pushed and disabled.
    sheet(p("button"), 200, 44, [(60, 60, 150), (90, 90, 210), (30, 30, 90), (90, 90, 90)],
          lambda x, y: 2 <= x < 198 and 2 <= y < 42)


if __name__ == "__main__":
    main()
