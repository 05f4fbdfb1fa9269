#!/usr/bin/env python3
"""Writes content/textures/reticle.png: a white disc on a transparent square, its rim smoothed
over one pixel so the sight stays round when drawn small."""
import math
import pathlib

from pictures import coverage, png

SIZE = 64
RADIUS = SIZE / 2 - 2


def disc(x, y):
    centre = (SIZE - 1) / 2
    return (1, 1, 1, coverage(RADIUS - math.hypot(x - centre, y - centre)))


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content" / "textures" / "reticle.png"
    out.write_bytes(png(SIZE, SIZE, disc))
    print(out)
