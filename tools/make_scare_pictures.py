#!/usr/bin/env python3
"""Writes the pictures of the scripted moments and the ammunition box:

content/textures/jumpscare.png   a pale, hollow-eyed face screaming out of the dark, for the
                                 full-screen jump scare (256 x 256, seeded noise, so it repeats)
content/textures/ammo_box_1..3.png  the box's label with one, two or three rows of cartridges
                                 (few, some, many rounds left)

    python3 tools/make_scare_pictures.py
"""
import math
import pathlib
import random

from pictures import coverage, png

FACE = 256


def ellipse_inside(x, y, cx, cy, rx, ry):
    """How far inside an ellipse a point lies, in pixels (negative outside)."""
    d = math.hypot((x - cx) / rx, (y - cy) / ry)
    return (1 - d) * min(rx, ry)


def face_pixel(noise):
    def pixel(x, y):
        grain = noise[y * FACE + x]
        # Dark surround with a faint cold glow behind the head.
        glow = max(0.0, 1 - math.hypot(x - 128, y - 120) / 150)
        r, g, b = 0.02 + 0.08 * glow, 0.02 + 0.09 * glow, 0.03 + 0.12 * glow
        head = coverage(ellipse_inside(x, y, 128, 122, 74, 98))
        if head > 0:
            shade = 0.72 - 0.35 * ((y - 40) / 200) + 0.08 * grain
            skin = (shade * 0.86, shade * 0.9, shade)
            r, g, b = (r + (s - r) * head for s, r in zip(skin, (r, g, b)))
        # Hollow eyes with a dim pupil, a long screaming mouth, cheek shadows.
        for cx in (96, 160):
            hole = coverage(ellipse_inside(x, y, cx, 104, 19, 24))
            r, g, b = (c * (1 - hole) for c in (r, g, b))
            pupil = coverage(ellipse_inside(x, y, cx, 108, 3, 3))
            r, g, b = r + 0.75 * pupil, g + 0.72 * pupil, b + 0.6 * pupil
        mouth = coverage(ellipse_inside(x, y, 128, 182, 24, 38))
        r, g, b = (c * (1 - 0.97 * mouth) for c in (r, g, b))
        for cx in (86, 170):
            cheek = max(0.0, min(1.0, ellipse_inside(x, y, cx, 160, 16, 30) / 16))
            r, g, b = (c * (1 - 0.45 * cheek) for c in (r, g, b))
        return (min(r, 1), min(g, 1), min(b, 1), 1)
    return pixel


def ammo_label(rows):
    width, height = 128, 64

    def pixel(x, y):
        base = (0.32, 0.3, 0.2, 1)
        for row in range(rows):
            top = 8 + row * 18
            for k in range(7):
                left = 10 + k * 16
                inside = min(x - left, left + 8 - x, y - top, top + 14 - y)
                if inside >= 0:
                    brass = 0.85 if y - top > 3 else 0.55  # copper tip above the brass case
                    return (brass, brass * 0.72, brass * 0.3, 1)
        return base
    return width, height, pixel


def main():
    folder = pathlib.Path(__file__).resolve().parent.parent / "content" / "textures"
    rng = random.Random(1313)
    noise = [rng.uniform(-1, 1) for _ in range(FACE * FACE)]
    (folder / "jumpscare.png").write_bytes(png(FACE, FACE, face_pixel(noise)))
    print(folder / "jumpscare.png")
    for rows in (1, 2, 3):
        w, h, pixel = ammo_label(rows)
        path = folder / f"ammo_box_{rows}.png"
        path.write_bytes(png(w, h, pixel))
        print(path)


if __name__ == "__main__":
    main()
