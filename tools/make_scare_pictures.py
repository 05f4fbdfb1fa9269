#!/usr/bin/env python3
"""Writes the ammunition box's pictures, content/textures/ammo_box_1..3.png: the box's label with
one, two or three rows of cartridges (few, some, many rounds left). The jump scares' picture is
rendered from the ghost's face by tools/blender/scare_face.py.

    python3 tools/make_scare_pictures.py
"""
import pathlib

from pictures import png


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
    for rows in (1, 2, 3):
        w, h, pixel = ammo_label(rows)
        path = folder / f"ammo_box_{rows}.png"
        path.write_bytes(png(w, h, pixel))
        print(path)


if __name__ == "__main__":
    main()
