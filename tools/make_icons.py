#!/usr/bin/env python3
"""Writes the pictures of the interaction interface into content/textures:

- icon_interact.png: the floating icon over interactable objects, a ring around a dot;
- inventory_panel.png: the inventory panel's backdrop, a dark band that fades out at its ends.

    python3 tools/make_icons.py
"""
import math
import pathlib

from pictures import coverage, png

ICON = 64
PANEL_W, PANEL_H = 256, 64


def interact_icon(x, y):
    c = (ICON - 1) / 2
    d = math.hypot(x - c, y - c)
    ring = coverage(3.5 - abs(d - 24))
    dot = coverage(8 - d)
    return (1, 1, 1, max(ring, dot))


def inventory_panel(x, y):
    # Opaque in the middle, fading over the outer fifth on each side; a thin light rim top and bottom.
    u = min(x, PANEL_W - 1 - x) / (PANEL_W * 0.2)
    side = min(1.0, u)
    rim = 1.0 if y < 2 or y >= PANEL_H - 2 else 0.0
    shade = 0.08 + 0.25 * rim
    return (shade, shade, shade * 1.1, 0.75 * side)


if __name__ == "__main__":
    textures = pathlib.Path(__file__).resolve().parent.parent / "content" / "textures"
    for name, w, h, pixel in (("icon_interact.png", ICON, ICON, interact_icon),
                              ("inventory_panel.png", PANEL_W, PANEL_H, inventory_panel)):
        (textures / name).write_bytes(png(w, h, pixel))
        print(textures / name)
