"""The house's furniture and fittings, each written as content/models/props/NAME.gltf and
content/templates/props/NAME.json (see propkit.py for the conventions: origin at the floor centre,
front towards -z):

    blender -b --factory-startup --python tools/blender/house_props.py -- [CONTENT_DIR] [NAME ...]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import propkit  # noqa: E402
from propkit import Prop, turn  # noqa: E402


def legs(p, material, width, depth, height, inset=0.05, thick=0.05):
    for x in (-width / 2 + inset, width / 2 - inset):
        for z in (-depth / 2 + inset, depth / 2 - inset):
            p.box(material, (x, height / 2, z), (thick, height, thick))


def drawer_fronts(p, x, width, bottom, top, count, front_z, wood="LightWood", handle="Brass"):
    """`count` drawer fronts stacked between `bottom` and `top` on the face at `front_z`, each with
    a knob."""
    step = (top - bottom) / count
    for k in range(count):
        y = bottom + step * (k + 0.5)
        p.box(wood, (x, y, front_z - 0.01), (width - 0.04, step - 0.03, 0.02), bevel=0.004)
        p.box(handle, (x, y, front_z - 0.03), (0.1, 0.02, 0.02))


def bed():
    p = Prop("Bed")
    w, length = 1.4, 2.05
    p.box("DarkWood", (0, 0.3, 0), (w, 0.12, length - 0.1), bevel=0.01)
    legs(p, "DarkWood", w, length, 0.3, inset=0.04, thick=0.07)
    p.box("DarkWood", (0, 0.55, length / 2 - 0.03), (w + 0.06, 1.1, 0.06), bevel=0.01)
    p.box("DarkWood", (0, 1.12, length / 2 - 0.03), (w + 0.12, 0.06, 0.09), bevel=0.01)
    p.box("DarkWood", (0, 0.38, -length / 2 + 0.03), (w + 0.06, 0.76, 0.06), bevel=0.01)
    p.box("Linen", (0, 0.48, 0.02), (w - 0.08, 0.24, length - 0.2), bevel=0.04)
    p.box("Linen", (0, 0.66, length / 2 - 0.3), (0.9, 0.12, 0.38), bevel=0.05)
    p.box("Fabric", (0, 0.61, -0.25), (w - 0.02, 0.04, 1.3), bevel=0.015)
    # A note or an item laid on the bed lies on the blanket, between the head and the foot boards.
    p.collider((0, 0.315, 0), (w + 0.12, 0.63, length))
    p.collider((0, 0.89, length / 2 - 0.035), (w + 0.12, 0.52, 0.09))
    p.collider((0, 0.7, -length / 2 + 0.03), (w + 0.06, 0.14, 0.06))
    return p


def wardrobe():
    p = Prop("Wardrobe")
    w, d, h = 1.2, 0.6, 2.05
    p.box("DarkWood", (0, h / 2 + 0.06, 0), (w, h - 0.12, d), bevel=0.01)
    p.box("DarkWood", (0, h - 0.03, 0), (w + 0.08, 0.06, d + 0.06), bevel=0.015)
    p.box("DarkWood", (0, 0.04, 0), (w + 0.04, 0.08, d + 0.03))
    for x in (-w / 4, w / 4):
        p.box("LightWood", (x, 1.05, -d / 2 - 0.008), (w / 2 - 0.05, 1.7, 0.016), bevel=0.005)
        p.box("DarkWood", (x, 1.05, -d / 2 - 0.02), (w / 2 - 0.2, 1.45, 0.012))
    for x in (-0.05, 0.05):
        p.cylinder("Brass", (x, 1.05, -d / 2 - 0.04), 0.018, 0.03, segments=8, rotation=turn(pitch=90))
    return p


def table():
    p = Prop("Table")
    w, d, h = 1.4, 0.8, 0.76
    p.box("DarkWood", (0, h - 0.025, 0), (w, 0.05, d), bevel=0.012)
    p.box("DarkWood", (0, h - 0.1, 0), (w - 0.16, 0.1, d - 0.16))
    legs(p, "DarkWood", w, d, h - 0.05, inset=0.08, thick=0.07)
    return p


def chair():
    p = Prop("Chair")
    s, seat = 0.46, 0.46
    p.box("DarkWood", (0, seat - 0.02, 0), (s, 0.04, s), bevel=0.008)
    p.box("Fabric", (0, seat + 0.015, -0.01), (s - 0.06, 0.03, s - 0.08), bevel=0.01)
    for x in (-s / 2 + 0.03, s / 2 - 0.03):
        p.box("DarkWood", (x, (seat - 0.04) / 2, -s / 2 + 0.03), (0.04, seat - 0.04, 0.04))
        p.box("DarkWood", (x, 0.5, s / 2 - 0.03), (0.04, 1.0, 0.04))
    for y in (0.72, 0.85, 0.97):
        p.box("DarkWood", (0, y, s / 2 - 0.03), (s - 0.08, 0.06, 0.02))
    p.collider((0, 0.24, 0), (s, 0.48, s))
    p.collider((0, 0.74, s / 2 - 0.03), (s, 0.52, 0.05))
    return p


def desk():
    p = Prop("Desk")
    w, d, h = 1.3, 0.65, 0.76
    p.box("DarkWood", (0, h - 0.02, 0), (w, 0.04, d), bevel=0.01)
    p.box("DarkWood", (-w / 2 + 0.22, (h - 0.04) / 2, 0), (0.42, h - 0.04, d - 0.04))
    drawer_fronts(p, -w / 2 + 0.22, 0.42, 0.04, h - 0.06, 3, -d / 2 + 0.02)
    legs(p, "DarkWood", w, d, h - 0.04, inset=0.05, thick=0.05)
    p.box("DarkWood", (0.2, h - 0.35, d / 2 - 0.03), (0.8, 0.5, 0.02))
    return p


def bookshelf():
    p = Prop("Bookshelf")
    w, d, h = 1.0, 0.35, 2.0
    for x in (-w / 2 + 0.015, w / 2 - 0.015):
        p.box("DarkWood", (x, h / 2, 0), (0.03, h, d))
    p.box("DarkWood", (0, h / 2, d / 2 - 0.01), (w, h, 0.02))
    shelves = [0.05, 0.45, 0.85, 1.25, 1.65, h - 0.015]
    for y in shelves:
        p.box("DarkWood", (0, y, 0), (w - 0.03, 0.03, d - 0.01))
    rng = random.Random(7)
    colours = ["Fabric", "Paper", "Slate"]
    for k, y in enumerate(shelves[:-1]):
        x = -w / 2 + 0.05
        limit = w / 2 - (0.35 if k % 2 else 0.1)
        while x < limit:
            t = rng.uniform(0.03, 0.06)
            bh = rng.uniform(0.2, 0.3)
            p.box(rng.choice(colours), (x + t / 2, y + 0.015 + bh / 2, -0.01), (t, bh, d - 0.1))
            x += t + 0.004
    # Items stand on the boards: the sides, the back and every board collide on their own.
    for x in (-w / 2 + 0.015, w / 2 - 0.015):
        p.collider((x, h / 2, 0), (0.03, h, d))
    p.collider((0, h / 2, d / 2 - 0.01), (w, h, 0.02))
    for y in shelves:
        p.collider((0, y, 0), (w, 0.03, d))
    return p


def sofa():
    p = Prop("Sofa")
    w, d = 2.0, 0.9
    p.box("Fabric", (0, 0.3, 0.02), (w - 0.2, 0.26, d - 0.1), bevel=0.03)
    for x in (-w / 4 + 0.05, w / 4 - 0.05):
        p.box("Fabric", (x, 0.5, -0.03), (w / 2 - 0.15, 0.14, d - 0.25), bevel=0.04)
    p.box("Fabric", (0, 0.62, d / 2 - 0.1), (w - 0.2, 0.8, 0.2), bevel=0.05)
    for x in (-w / 2 + 0.1, w / 2 - 0.1):
        p.box("Fabric", (x, 0.36, 0), (0.2, 0.58, d), bevel=0.05)
    legs(p, "DarkWood", w, d, 0.12, inset=0.07, thick=0.06)
    p.collider((0, 0.33, 0), (w, 0.66, d))
    p.collider((0, 0.85, d / 2 - 0.1), (w, 0.38, 0.2))
    return p


def kitchen_counter():
    p = Prop("KitchenCounter")
    w, d, h = 2.0, 0.62, 0.92
    p.box("LightWood", (0, (h - 0.04) / 2 + 0.05, 0.02), (w - 0.02, h - 0.14, d - 0.06))
    p.box("DarkWood", (0, 0.04, 0.04), (w - 0.06, 0.08, d - 0.1))
    p.box("Stone", (0, h - 0.02, 0), (w, 0.04, d), bevel=0.006)
    for k in range(4):
        x = -w / 2 + w / 8 + k * w / 4
        p.box("LightWood", (x, 0.45, -d / 2 + 0.035), (w / 4 - 0.03, 0.6, 0.02), bevel=0.004)
        p.box("Brass", (x, 0.68, -d / 2 + 0.015), (0.12, 0.02, 0.02))
    return p


def stove():
    p = Prop("Stove")
    w, d, h = 0.8, 0.62, 0.9
    p.box("Metal", (0, h / 2 + 0.05, 0), (w, h - 0.1, d), bevel=0.01)
    p.box("Slate", (0, h - 0.01, 0), (w - 0.02, 0.03, d - 0.02))
    for x in (-0.18, 0.18):
        for z in (-0.14, 0.14):
            p.cylinder("Metal", (x, h + 0.012, z), 0.09, 0.02, segments=12)
    p.box("Slate", (0, 0.45, -d / 2 - 0.005), (w - 0.14, 0.5, 0.01))
    p.rod("Brass", (-0.28, 0.74, -d / 2 - 0.04), (0.28, 0.74, -d / 2 - 0.04), 0.012)
    legs(p, "Metal", w, d, 0.06, inset=0.05, thick=0.06)
    p.box("Metal", (0, h + 0.25, d / 2 - 0.03), (w, 0.5, 0.04))
    # The oven door's handle stands out in front of the body.
    p.collider((0, (h + 0.022) / 2, -0.02), (w, h + 0.022, d + 0.04))
    p.collider((0, h + 0.25, d / 2 - 0.03), (w, 0.5, 0.04))
    return p


def sink():
    p = Prop("Sink")
    w, d, h = 0.8, 0.55, 0.85
    p.box("LightWood", (0, (h - 0.17) / 2, 0.01), (w - 0.04, h - 0.17, d - 0.04))
    p.box("LightWood", (0, 0.4, -d / 2 + 0.02), (w - 0.08, 0.6, 0.02), bevel=0.004)
    p.box("Brass", (0.25, 0.6, -d / 2), (0.02, 0.1, 0.02))
    # The basin: a floor and four walls.
    p.box("Porcelain", (0, h - 0.16, 0), (w, 0.04, d))
    p.box("Porcelain", (0, h - 0.07, -d / 2 + 0.03), (w, 0.14, 0.06), bevel=0.01)
    p.box("Porcelain", (0, h - 0.02, d / 2 - 0.05), (w, 0.24, 0.1), bevel=0.01)
    for x in (-w / 2 + 0.03, w / 2 - 0.03):
        p.box("Porcelain", (x, h - 0.07, 0), (0.06, 0.14, d), bevel=0.01)
    p.rod("Metal", (0, h + 0.1, d / 2 - 0.06), (0, h + 0.28, d / 2 - 0.06), 0.015)
    p.rod("Metal", (0, h + 0.28, d / 2 - 0.06), (0, h + 0.28, d / 2 - 0.22), 0.014)
    for x in (-0.1, 0.1):
        p.cylinder("Metal", (x, h + 0.13, d / 2 - 0.06), 0.025, 0.03, segments=8)
    return p


def bathtub():
    p = Prop("Bathtub")
    w, length, h = 0.78, 1.65, 0.62
    p.box("Porcelain", (0, 0.2, 0), (w - 0.06, 0.06, length - 0.06))
    for x in (-w / 2 + 0.03, w / 2 - 0.03):
        p.box("Porcelain", (x, (h + 0.17) / 2, 0), (0.06, h - 0.17, length), bevel=0.025)
    for z in (-length / 2 + 0.03, length / 2 - 0.03):
        p.box("Porcelain", (0, (h + 0.17) / 2, z), (w, h - 0.17, 0.06), bevel=0.025)
    for x in (-w / 2 + 0.1, w / 2 - 0.1):
        for z in (-length / 2 + 0.15, length / 2 - 0.15):
            p.sphere("Brass", (x, 0.09, z), 0.07, segments=8, rings=5, scale=(1, 1.3, 1))
    p.rod("Brass", (0, h, length / 2 - 0.04), (0, h + 0.2, length / 2 - 0.04), 0.015)
    p.rod("Brass", (0, h + 0.2, length / 2 - 0.04), (0, h + 0.2, length / 2 - 0.16), 0.014)
    return p


def fireplace():
    p = Prop("Fireplace")
    w, d, h = 1.6, 0.5, 1.25
    for x in (-w / 2 + 0.2, w / 2 - 0.2):
        p.box("Stone", (x, 0.5, 0), (0.4, 1.0, d), bevel=0.015)
    p.box("Stone", (0, 1.08, 0), (w, 0.16, d), bevel=0.015)
    p.box("DarkWood", (0, h - 0.05, -0.03), (w + 0.16, 0.08, d + 0.1), bevel=0.01)
    p.box("Stone", (0, 0.03, -0.1), (w + 0.1, 0.06, d + 0.3), bevel=0.01)
    p.box("Slate", (0, 0.5, d / 2 - 0.04), (w - 0.8, 1.0, 0.08))
    p.box("Slate", (0, 0.07, 0.03), (w - 0.8, 0.02, d - 0.1))
    for z, yaw in ((-0.03, 8), (0.07, -10)):
        p.cylinder("DarkWood", (0, 0.13, z), 0.05, 0.6, segments=7, rotation=turn(yaw=yaw, roll=90))
    # Embers glow under the logs; the level gives the fire its light.
    p.box("Glow", (0, 0.09, 0.03), (0.6, 0.02, 0.26))
    p.sphere("Glow", (0.12, 0.1, 0.0), 0.08, segments=8, rings=4, scale=(1.6, 0.5, 1))
    return p


def chest():
    p = Prop("Chest")
    w, d, h = 1.0, 0.5, 0.52
    p.box("DarkWood", (0, (h - 0.08) / 2 + 0.02, 0), (w, h - 0.12, d), bevel=0.01)
    p.box("DarkWood", (0, h - 0.06, 0), (w + 0.03, 0.1, d + 0.03), bevel=0.015)
    for x in (-w / 2 + 0.12, w / 2 - 0.12):
        p.box("Brass", (x, h / 2, 0), (0.04, h - 0.02, d + 0.04))
    p.box("Brass", (0, h - 0.14, -d / 2 - 0.02), (0.08, 0.1, 0.02))
    for x in (-w / 2 + 0.05, w / 2 - 0.05):
        for z in (-d / 2 + 0.05, d / 2 - 0.05):
            p.box("DarkWood", (x, 0.01, z), (0.06, 0.02, 0.06))
    return p


def trunk():
    p = Prop("Trunk")
    w, d, body = 0.9, 0.55, 0.42
    p.box("LightWood", (0, body / 2, 0), (w, body, d), bevel=0.01)
    p.cylinder("LightWood", (0, body, 0), d / 2, w, segments=12, rotation=turn(roll=90))
    for x in (-w / 2 + 0.1, 0, w / 2 - 0.1):
        p.box("Metal", (x, body / 2, 0), (0.05, body + 0.01, d + 0.02))
        p.cylinder("Metal", (x, body, 0), d / 2 + 0.01, 0.05, segments=12, rotation=turn(roll=90))
    p.box("Brass", (0, body - 0.04, -d / 2 - 0.015), (0.1, 0.12, 0.02))
    p.collider((0, (body + d / 2) / 2, 0), (w, body + d / 2, d + 0.02))
    return p


def crib():
    p = Prop("Crib")
    w, d, h = 1.25, 0.7, 1.0
    for x in (-w / 2 + 0.03, w / 2 - 0.03):
        for z in (-d / 2 + 0.03, d / 2 - 0.03):
            p.box("LightWood", (x, h / 2, z), (0.05, h, 0.05), bevel=0.006)
    for z in (-d / 2 + 0.03, d / 2 - 0.03):
        p.box("LightWood", (0, h - 0.03, z), (w - 0.06, 0.04, 0.04))
        p.box("LightWood", (0, 0.3, z), (w - 0.06, 0.04, 0.04))
        for k in range(9):
            x = -w / 2 + 0.06 + (k + 0.5) * (w - 0.12) / 9
            p.rod("LightWood", (x, 0.32, z), (x, h - 0.05, z), 0.012, segments=6)
    for x in (-w / 2 + 0.03, w / 2 - 0.03):
        p.box("LightWood", (x, 0.62, 0), (0.03, 0.66, d - 0.06))
    p.box("LightWood", (0, 0.32, 0), (w - 0.06, 0.03, d - 0.06))
    p.box("Linen", (0, 0.38, 0), (w - 0.1, 0.08, d - 0.1), bevel=0.02)
    # A toy laid in the crib lies on its mattress, inside the rails.
    p.collider((0, 0.21, 0), (w, 0.42, d))
    for z in (-d / 2 + 0.03, d / 2 - 0.03):
        p.collider((0, 0.71, z), (w, 0.58, 0.06))
    for x in (-w / 2 + 0.03, w / 2 - 0.03):
        p.collider((x, 0.71, 0), (0.06, 0.58, d))
    return p


def music_box():
    p = Prop("MusicBox")
    w, d, h = 0.2, 0.14, 0.08
    p.box("LightWood", (0, h / 2, 0), (w, h, d), bevel=0.004)
    p.box("Fabric", (0, h + 0.002, 0), (w - 0.02, 0.004, d - 0.02))
    # The lid stands open behind it.
    p.box("LightWood", (0, h + 0.06, d / 2 + 0.01), (w, 0.13, 0.012), rotation=turn(pitch=-15), bevel=0.003)
    p.cylinder("Brass", (0, h + 0.01, 0), 0.025, 0.012, segments=10)
    p.cylinder("Porcelain", (0, h + 0.035, 0), 0.012, 0.04, segments=8, top_radius=0.004)
    p.sphere("Porcelain", (0, h + 0.062, 0), 0.009, segments=6, rings=4)
    p.rod("Brass", (w / 2, h / 2, 0), (w / 2 + 0.03, h / 2, 0), 0.004, segments=6)
    p.box("Brass", (w / 2 + 0.03, h / 2 + 0.012, 0), (0.006, 0.03, 0.006))
    return p


def standing_lamp():
    p = Prop("StandingLamp")
    p.cylinder("Brass", (0, 0.015, 0), 0.16, 0.03, segments=14)
    p.rod("Brass", (0, 0.03, 0), (0, 1.45, 0), 0.013)
    p.sphere("Glow", (0, 1.4, 0), 0.05, segments=8, rings=5)
    p.cylinder("Paper", (0, 1.42, 0), 0.24, 0.3, segments=14, top_radius=0.13, caps=False)
    p.collider((0, 0.8, 0), (0.48, 1.6, 0.48))
    return p


def picture_frame():
    """A portrait hung on a wall: its back at z = 0, its lower edge at y = 0."""
    p = Prop("PictureFrame")
    w, h = 0.5, 0.65
    p.box("Paper", (0, h / 2, -0.012), (w - 0.08, h - 0.08, 0.01))
    p.frame("Brass", w, h, -0.02, 0.04)
    return p


def rug():
    p = Prop("Rug")
    w, d = 2.2, 1.5
    p.box("Fabric", (0, 0.006, 0), (w - 0.16, 0.012, d - 0.16))
    p.box("Linen", (0, 0.005, 0), (w, 0.01, d))
    return p


def shelf():
    """A wall shelf: its back at z = 0 and its board's top at y = 0.25, so placed at a height h
    items on it lie at h + 0.25."""
    p = Prop("Shelf")
    w, d = 1.0, 0.26
    p.box("DarkWood", (0, 0.235, -d / 2), (w, 0.03, d), bevel=0.005)
    for x in (-w / 2 + 0.12, w / 2 - 0.12):
        p.box("DarkWood", (x, 0.11, -0.01), (0.03, 0.22, 0.02))
        p.box("DarkWood", (x, 0.13, -d / 2 + 0.01), (0.025, 0.025, d - 0.04), rotation=turn(pitch=-38))
    return p


def barrel():
    p = Prop("Barrel")
    r, h = 0.3, 0.9
    p.cylinder("LightWood", (0, h / 4, 0), r - 0.04, h / 2, segments=14, top_radius=r)
    p.cylinder("LightWood", (0, 3 * h / 4, 0), r, h / 2, segments=14, top_radius=r - 0.04)
    for y in (0.08, h / 2 - 0.12, h / 2 + 0.12, h - 0.08):
        bulge = r - 0.04 + 0.04 * (1 - abs(y - h / 2) / (h / 2))
        p.cylinder("Metal", (0, y, 0), bulge + 0.006, 0.04, segments=14, caps=False)
    return p


def boxes():
    p = Prop("Boxes")
    p.box("LightWood", (-0.3, 0.25, 0), (0.55, 0.5, 0.5), bevel=0.01)
    p.box("LightWood", (0.3, 0.22, 0.03), (0.5, 0.44, 0.45), bevel=0.01, rotation=turn(yaw=8))
    p.box("LightWood", (-0.25, 0.68, 0.02), (0.4, 0.36, 0.38), bevel=0.01, rotation=turn(yaw=-12))
    p.collider((0, 0.25, 0.02), (1.15, 0.5, 0.58))
    p.collider((-0.25, 0.68, 0.02), (0.5, 0.36, 0.48))
    return p


def mirror():
    """A wall mirror: its back at z = 0, its lower edge at y = 0."""
    p = Prop("Mirror")
    w, h = 0.6, 0.85
    p.box("Glass", (0, h / 2, -0.015), (w - 0.06, h - 0.06, 0.01))
    p.box("DarkWood", (0, h / 2, -0.005), (w, h, 0.01))
    p.frame("DarkWood", w, h, -0.02, 0.03)
    return p


def piano():
    p = Prop("Piano")
    w, d, h = 1.5, 0.62, 1.3
    back = 0.4
    p.box("DarkWood", (0, h / 2, d / 2 - back / 2), (w, h, back), bevel=0.01)
    p.box("DarkWood", (0, h + 0.01, d / 2 - back / 2 - 0.02), (w + 0.04, 0.03, back + 0.06))
    for x in (-w / 2 + 0.03, w / 2 - 0.03):
        p.box("DarkWood", (x, 0.4, -d / 2 + 0.12), (0.06, 0.8, 0.24))
        p.box("DarkWood", (x, 0.05, -d / 2 + 0.03), (0.06, 0.1, 0.06))
    p.box("DarkWood", (0, 0.74, -d / 2 + 0.12), (w - 0.12, 0.06, 0.24))
    p.box("Porcelain", (0, 0.785, -d / 2 + 0.09), (w - 0.14, 0.03, 0.15))
    for k in range(22):
        if k % 7 in (2, 6):
            continue
        x = -(w - 0.2) / 2 + (k + 0.5) * (w - 0.2) / 22
        p.box("Slate", (x, 0.81, -d / 2 + 0.12), (0.022, 0.02, 0.09))
    p.box("DarkWood", (0, 0.95, -d / 2 + 0.23), (w - 0.12, 0.25, 0.03))
    p.collider((0, (h + 0.025) / 2, d / 2 - back / 2), (w + 0.04, h + 0.025, back + 0.06))
    p.collider((0, 0.41, -d / 2 + 0.12), (w, 0.82, 0.24))
    return p


def dresser():
    p = Prop("Dresser")
    w, d, h = 1.1, 0.5, 0.9
    p.box("DarkWood", (0, (h - 0.04) / 2 + 0.04, 0.01), (w - 0.02, h - 0.12, d - 0.02))
    p.box("DarkWood", (0, h - 0.02, 0), (w + 0.03, 0.04, d + 0.02), bevel=0.008)
    drawer_fronts(p, 0, w - 0.04, 0.08, h - 0.05, 4, -d / 2 + 0.02)
    legs(p, "DarkWood", w, d, 0.08, inset=0.05, thick=0.06)
    return p


def nightstand():
    p = Prop("Nightstand")
    w, d, h = 0.45, 0.4, 0.6
    p.box("DarkWood", (0, h - 0.015, 0), (w, 0.03, d), bevel=0.006)
    p.box("DarkWood", (0, (h - 0.03) / 2 + 0.05, 0.01), (w - 0.04, h - 0.13, d - 0.04))
    drawer_fronts(p, 0, w - 0.02, h - 0.22, h - 0.04, 1, -d / 2 + 0.02)
    p.box("DarkWood", (0, 0.2, -d / 2 + 0.02), (w - 0.06, 0.2, 0.01))
    legs(p, "DarkWood", w, d, 0.1, inset=0.04, thick=0.05)
    return p


def grandfather_clock():
    p = Prop("GrandfatherClock")
    w, d, h = 0.5, 0.3, 2.1
    p.box("DarkWood", (0, 0.3, 0), (w + 0.06, 0.6, d + 0.04), bevel=0.01)
    p.box("DarkWood", (0, 1.1, 0.02), (w - 0.06, 1.0, d - 0.04))
    p.box("Slate", (0, 1.1, -d / 2 + 0.03), (w - 0.16, 0.8, 0.01))
    for x in (-w / 2 + 0.05, w / 2 - 0.05):
        p.box("DarkWood", (x, 1.1, -d / 2 + 0.04), (0.06, 1.0, 0.04))
    p.rod("Brass", (0, 1.45, -d / 2 + 0.05), (0, 0.85, -d / 2 + 0.05), 0.006, segments=5)
    p.cylinder("Brass", (0, 0.82, -d / 2 + 0.05), 0.07, 0.015, segments=12, rotation=turn(pitch=90))
    p.box("DarkWood", (0, 1.85, 0), (w, 0.5, d), bevel=0.01)
    p.box("DarkWood", (0, h - 0.03, 0), (w + 0.08, 0.06, d + 0.06), bevel=0.01)
    p.cylinder("Porcelain", (0, 1.85, -d / 2 - 0.005), 0.18, 0.01, segments=16, rotation=turn(pitch=90))
    p.cylinder("Brass", (0, 1.85, -d / 2 - 0.002), 0.2, 0.008, segments=16, rotation=turn(pitch=90))
    p.box("Slate", (0.04, 1.88, -d / 2 - 0.012), (0.1, 0.012, 0.004), rotation=turn(roll=30))
    p.box("Slate", (0, 1.91, -d / 2 - 0.014), (0.012, 0.13, 0.004))
    return p


def toilet():
    p = Prop("Toilet")
    p.cylinder("Porcelain", (0, 0.2, -0.05), 0.15, 0.4, segments=14, top_radius=0.2)
    p.cylinder("DarkWood", (0, 0.415, -0.06), 0.2, 0.03, segments=14)
    p.box("Porcelain", (0, 0.3, 0.2), (0.26, 0.6, 0.12))
    p.box("Porcelain", (0, 0.62, 0.2), (0.44, 0.4, 0.18), bevel=0.02)
    p.box("Porcelain", (0, 0.83, 0.2), (0.47, 0.03, 0.2), bevel=0.008)
    p.box("Brass", (-0.16, 0.74, 0.1), (0.05, 0.02, 0.02))
    return p


def candelabra():
    """Three candles on a brass stand, for a table or a mantel; the flames are at y = 0.5."""
    p = Prop("Candelabra")
    p.cylinder("Brass", (0, 0.01, 0), 0.09, 0.02, segments=12)
    p.rod("Brass", (0, 0.02, 0), (0, 0.32, 0), 0.012, segments=6)
    p.rod("Brass", (-0.15, 0.3, 0), (0.15, 0.3, 0), 0.01, segments=6)
    for x in (-0.15, 0, 0.15):
        top = 0.34 if x else 0.38
        p.cylinder("Brass", (x, top - 0.02, 0), 0.03, 0.03, segments=8, top_radius=0.035)
        p.cylinder("Paper", (x, top + 0.06, 0), 0.015, 0.14, segments=8)
        p.sphere("Glow", (x, top + 0.15, 0), 0.012, segments=6, rings=4, scale=(1, 1.8, 1))
    return p


def window_frame():
    """A window for a wall opening 1 m wide and 1.3 m high: the frame's middle lies in the wall's
    plane (z = 0), its lower edge at y = 0. The panes are dark glass: the night outside."""
    p = Prop("WindowFrame")
    w, h, d = 1.0, 1.3, 0.12
    p.frame("LightWood", w, h, 0, d, bar=0.07, bevel=0)
    p.box("LightWood", (0, h / 2, 0), (0.04, h - 0.1, 0.05))
    p.box("LightWood", (0, h * 0.55, 0), (w - 0.1, 0.04, 0.05))
    p.box("Glass", (0, h / 2, 0), (w - 0.1, h - 0.1, 0.01))
    p.box("LightWood", (0, 0.01, -0.09), (w + 0.1, 0.04, 0.08))
    return p


def armchair():
    p = Prop("Armchair")
    w, d = 0.85, 0.85
    p.box("Fabric", (0, 0.3, 0.02), (w - 0.24, 0.24, d - 0.12), bevel=0.03)
    p.box("Fabric", (0, 0.46, -0.04), (w - 0.26, 0.1, d - 0.3), bevel=0.035)
    p.box("Fabric", (0, 0.66, d / 2 - 0.09), (w - 0.1, 0.9, 0.18), bevel=0.05)
    for x in (-w / 2 + 0.1, w / 2 - 0.1):
        p.box("Fabric", (x, 0.4, -0.02), (0.2, 0.44, d - 0.1), bevel=0.05)
        # The wings beside the head.
        p.box("Fabric", (x * 0.95, 0.88, d / 2 - 0.25), (0.12, 0.4, 0.3), bevel=0.04)
    legs(p, "DarkWood", w - 0.06, d - 0.06, 0.12, inset=0.05, thick=0.05)
    p.collider((0, 0.31, 0), (w, 0.62, d))
    p.collider((0, 0.87, d / 2 - 0.13), (w, 0.5, 0.26))
    return p


def lantern():
    """A hand lantern standing on a table or the floor; the level lights it (at y = 0.14)."""
    p = Prop("Lantern")
    p.cylinder("Metal", (0, 0.015, 0), 0.08, 0.03, segments=8)
    p.cylinder("Glow", (0, 0.14, 0), 0.055, 0.2, segments=8)
    for k in range(4):
        a = math.radians(45 + 90 * k)
        x, z = math.cos(a) * 0.07, math.sin(a) * 0.07
        p.rod("Metal", (x, 0.03, z), (x, 0.25, z), 0.006, segments=4)
    p.cylinder("Metal", (0, 0.28, 0), 0.08, 0.06, segments=8, top_radius=0.02)
    p.cylinder("Metal", (0, 0.35, 0), 0.05, 0.006, segments=10, rotation=turn(pitch=90), caps=False)
    return p


def bucket():
    p = Prop("Bucket")
    p.cylinder("LightWood", (0, 0.16, 0), 0.13, 0.32, segments=12, top_radius=0.16, caps=False)
    p.cylinder("LightWood", (0, 0.01, 0), 0.13, 0.02, segments=12)
    for y in (0.06, 0.27):
        p.cylinder("Metal", (0, y, 0), 0.14 + y * 0.1, 0.025, segments=12, caps=False)
    p.cylinder("Metal", (0, 0.32, 0), 0.16, 0.006, segments=12, rotation=turn(roll=90), caps=False)
    return p


def crate():
    p = Prop("Crate")
    s = 0.6
    p.box("LightWood", (0, s / 2, 0), (s - 0.04, s - 0.04, s - 0.04))
    for y in (0.03, s - 0.03):
        for z in (-s / 2 + 0.03, s / 2 - 0.03):
            p.box("DarkWood", (0, y, z), (s, 0.06, 0.06))
        for x in (-s / 2 + 0.03, s / 2 - 0.03):
            p.box("DarkWood", (x, y, 0), (0.06, 0.06, s))
    for x in (-s / 2 + 0.03, s / 2 - 0.03):
        for z in (-s / 2 + 0.03, s / 2 - 0.03):
            p.box("DarkWood", (x, s / 2, z), (0.06, s, 0.06))
    return p


def book_stack():
    """A few books piled on a table or a shelf."""
    p = Prop("BookStack")
    rng = random.Random(21)
    y = 0
    for k, colour in enumerate(["Fabric", "Slate", "Paper", "Fabric"]):
        t = rng.uniform(0.03, 0.05)
        size = (rng.uniform(0.17, 0.24), t, rng.uniform(0.22, 0.3))
        p.box(colour, (rng.uniform(-0.02, 0.02), y + t / 2, rng.uniform(-0.02, 0.02)), size, rotation=turn(yaw=rng.uniform(-20, 20)))
        y += t
    return p


MAKERS = [bed, wardrobe, table, chair, desk, bookshelf, sofa, kitchen_counter, stove, sink, bathtub, fireplace,
          chest, trunk, crib, music_box, standing_lamp, picture_frame, rug, shelf, barrel, boxes, mirror, piano,
          dresser, nightstand, grandfather_clock, toilet, candelabra, window_frame, armchair, lantern, bucket, crate,
          book_stack]

if __name__ == "__main__":
    propkit.build_all(MAKERS)
