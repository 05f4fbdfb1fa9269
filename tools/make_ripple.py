#!/usr/bin/env python3
"""Writes content/textures/ripple.png: a thin white ring on a transparent square, smoothed over a
pixel at both edges; grown and faded by Circles it is a raindrop's ripple on a puddle."""
import math
import pathlib

from pictures import coverage, png

SIZE = 64
RADIUS, WIDTH = SIZE / 2 - 3, 2.5


def ring(x, y):
    centre = (SIZE - 1) / 2
    off = abs(math.hypot(x - centre, y - centre) - RADIUS)
    return (1, 1, 1, coverage(WIDTH / 2 - off))


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content" / "textures" / "ripple.png"
    out.write_bytes(png(SIZE, SIZE, ring))
    print(out)
