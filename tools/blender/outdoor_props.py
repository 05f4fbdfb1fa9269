"""The props of the excursions: the wood and the graveyard, the chapel, the hospital, the drowned
village and the school. Written as content/models/props/NAME.gltf and
content/templates/props/NAME.json (see propkit.py: origin at the floor centre, front towards -z):

    blender -b --factory-startup --python tools/blender/outdoor_props.py -- [CONTENT_DIR] [NAME ...]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import propkit  # noqa: E402
from propkit import Prop, turn  # noqa: E402


def pine_tree():
    p = Prop("PineTree")
    p.cylinder("Bark", (0, 1.0, 0), 0.16, 2.0, segments=8, top_radius=0.1)
    rng = random.Random(3)
    tiers = [(0.9, 1.15, 1.4), (1.55, 1.02, 1.3), (2.2, 0.88, 1.2), (2.8, 0.74, 1.1), (3.35, 0.6, 1.0),
             (3.85, 0.46, 0.9), (4.3, 0.32, 0.8), (4.7, 0.18, 0.6)]
    # Each tier is two cones a half step apart, so its edge is ragged like boughs.
    for y, r, h in tiers:
        turn_by = rng.uniform(0, 40)
        for k, (scale, lift) in enumerate(((1.0, 0.0), (0.86, 0.12))):
            p.cylinder("Foliage", (0, y + lift + h / 2, 0), r * scale, h, segments=10, top_radius=0.02,
                       rotation=turn(yaw=turn_by + 18 * k, pitch=rng.uniform(-5, 5)))
    return p


def dead_tree():
    p = Prop("DeadTree")
    rng = random.Random(11)
    # A crooked trunk of three leaning pieces, thinning upwards.
    joints = [(0, 0, 0), (0.08, 1.3, 0.04), (-0.05, 2.5, 0.1), (0.1, 3.6, 0.02)]
    radii = [0.26, 0.17, 0.11, 0.05]
    for k in range(3):
        p.rod("Bark", joints[k], joints[k + 1], radii[k], segments=9)
    p.cylinder("Bark", (0, 0.12, 0), 0.34, 0.24, segments=9, top_radius=0.24)
    for k in range(9):
        angle = math.radians(k * 137 + rng.uniform(-15, 15))
        y = 1.2 + k * 0.26
        base = (joints[1][0] if y < 2.5 else joints[2][0], y, joints[1][2])
        reach = rng.uniform(0.8, 1.3) * (1 - k * 0.05)
        end = (base[0] + math.cos(angle) * reach, y + rng.uniform(0.4, 0.9), base[2] + math.sin(angle) * reach)
        p.rod("Bark", base, end, 0.055 - k * 0.004, segments=6)
        for t in range(2):
            side = math.radians(rng.uniform(-50, 50))
            twig = (end[0] + math.cos(angle + side) * 0.5, end[1] + rng.uniform(0.15, 0.5), end[2] + math.sin(angle + side) * 0.5)
            p.rod("Bark", end, twig, 0.022, segments=4)
    return p


def gravestone():
    p = Prop("Gravestone")
    w, h, t = 0.6, 0.75, 0.14
    p.box("Stone", (0, 0.06, 0), (w + 0.16, 0.12, t + 0.16), bevel=0.02)
    p.box("Stone", (0, 0.12 + (h - w / 2) / 2, 0), (w, h - w / 2, t), bevel=0.01)
    p.cylinder("Stone", (0, 0.12 + h - w / 2, 0), w / 2, t, segments=16, rotation=turn(pitch=90))
    p.box("Slate", (0, 0.12 + h * 0.55, -t / 2 - 0.002), (w * 0.6, 0.03, 0.004))
    p.box("Slate", (0, 0.12 + h * 0.45, -t / 2 - 0.002), (w * 0.45, 0.03, 0.004))
    # The rounded top's lower half lies inside the slab; the collider is the stone's outline.
    p.collider((0, (0.12 + h) / 2, 0), (w + 0.16, 0.12 + h, t + 0.16))
    return p


def cross():
    p = Prop("Cross")
    p.box("Stone", (0, 0.08, 0), (0.5, 0.16, 0.35), bevel=0.02)
    p.box("Stone", (0, 0.16 + 0.6, 0), (0.12, 1.2, 0.1), bevel=0.01)
    p.box("Stone", (0, 1.05, 0), (0.62, 0.12, 0.1), bevel=0.01)
    return p


def fence():
    """A 2 m section along x; sections placed 2 m apart join post to post."""
    p = Prop("Fence")
    length, h = 2.0, 1.1
    for x in (-length / 2 + 0.05, length / 2 - 0.05):
        p.box("DarkWood", (x, h / 2 + 0.05, 0), (0.1, h + 0.1, 0.1))
        p.box("DarkWood", (x, h + 0.12, 0), (0.12, 0.04, 0.12))
    for y in (0.3, 0.85):
        p.box("DarkWood", (0, y, 0.04), (length - 0.1, 0.08, 0.03))
    for k in range(9):
        x = -length / 2 + 0.2 + k * (length - 0.4) / 8
        p.box("DarkWood", (x, 0.5, -0.01), (0.09, 1.0, 0.02))
        p.box("DarkWood", (x, 1.0, -0.01), (0.064, 0.064, 0.02), rotation=turn(roll=45))
    return p


def rock():
    p = Prop("Rock")
    p.rock("Stone", (0, 0.35, 0), (1.2, 0.8, 0.95), seed=5, subdivisions=3, roughness=0.12)
    p.rock("Stone", (0.45, 0.18, -0.3), (0.5, 0.38, 0.45), seed=9)
    p.settle()
    return p


def lantern_post():
    p = Prop("LanternPost")
    p.cylinder("Metal", (0, 0.1, 0), 0.14, 0.2, segments=8, top_radius=0.09)
    p.rod("Metal", (0, 0.2, 0), (0, 2.5, 0), 0.045, segments=8)
    p.rod("Metal", (0, 2.35, 0), (0, 2.35, -0.42), 0.025, segments=6)
    p.rod("Metal", (0, 2.1, 0), (0, 2.35, -0.25), 0.018, segments=6)
    # The lantern hangs from the arm's end; the level puts its light there (0, 2.1, -0.42). Six
    # panes of glowing glass between iron bars, under a pointed cap.
    centre = (0, 2.1, -0.42)
    p.cylinder("Glow", centre, 0.085, 0.22, segments=6)
    for k in range(6):
        a = math.radians(60 * k)
        x, z = math.cos(a) * 0.092, -0.42 + math.sin(a) * 0.092
        p.rod("Metal", (x, 1.98, z), (x, 2.22, z), 0.009, segments=4)
    p.cylinder("Metal", (0, 1.98, -0.42), 0.11, 0.03, segments=6, top_radius=0.095)
    p.cylinder("Metal", (0, 2.27, -0.42), 0.12, 0.1, segments=6, top_radius=0.015)
    p.sphere("Metal", (0, 2.33, -0.42), 0.022, segments=6, rings=4)
    return p


def bench():
    p = Prop("Bench")
    length = 1.6
    for k in range(3):
        p.box("LightWood", (0, 0.44, -0.16 + k * 0.14), (length, 0.03, 0.11), bevel=0.006)
    for k in range(2):
        p.box("LightWood", (0, 0.62 + k * 0.16, 0.2 + k * 0.03), (length, 0.1, 0.025), rotation=turn(pitch=-12), bevel=0.005)
    for x in (-length / 2 + 0.12, length / 2 - 0.12):
        p.box("Metal", (x, 0.21, -0.16), (0.04, 0.42, 0.04))
        p.box("Metal", (x, 0.45, 0.22), (0.04, 0.9, 0.04), rotation=turn(pitch=-8))
        p.box("Metal", (x, 0.41, 0.02), (0.04, 0.03, 0.44))
        p.box("Metal", (x, 0.64, -0.04), (0.05, 0.03, 0.42))
    return p


def hull_solid(p, material, length, beam, depth, stations=9):
    """A rowing boat's hull: a U-shaped section of wood lofted from stern to bow, narrowing towards
    both ends, with its ends closed."""
    outer = [(-1.0, 1.0), (-0.85, 0.45), (-0.45, 0.05), (0.45, 0.05), (0.85, 0.45), (1.0, 1.0)]
    inner = [(x * 0.88, y + 0.06) for x, y in reversed(outer)]
    section = outer + inner
    points, faces = [], []
    for k in range(stations):
        z = -length / 2 + length * k / (stations - 1)
        t = 2 * k / (stations - 1) - 1
        half = beam / 2 * max(0.08, (1 - t * t) ** 0.6)
        lift = 0.12 * t * t
        for x, y in section:
            points.append((x * half, lift + y * depth * (1 - 0.25 * t * t) + 0.02, z))
    n = len(section)
    for k in range(stations - 1):
        for i in range(n):
            a, b = k * n + i, k * n + (i + 1) % n
            faces.append([a, b, b + n, a + n])
    faces.append(list(range(n))[::-1])
    faces.append([(stations - 1) * n + i for i in range(n)])
    p.solid(material, points, faces)


def boat():
    p = Prop("Boat")
    length, beam, depth = 3.0, 1.1, 0.5
    hull_solid(p, "LightWood", length, beam, depth)
    for z in (-0.7, 0.1, 0.9):
        p.box("DarkWood", (0, depth * 0.62, z), (beam * 0.8, 0.03, 0.22))
    p.rod("DarkWood", (-0.25, 0.3, -0.9), (0.17, 0.33, 0.45), 0.025, segments=6)
    p.box("DarkWood", (0.2, 0.335, 0.62), (0.12, 0.015, 0.35), rotation=turn(yaw=-17))
    p.settle()
    return p


def pier():
    """A 3 m section of a plank pier on posts: the deck's top lies at y = 1, the posts stand on the
    bed below; sections placed 3 m apart along z join."""
    p = Prop("Pier")
    length, width, deck = 3.0, 2.0, 1.0
    rng = random.Random(2)
    for k in range(12):
        z = -length / 2 + (k + 0.5) * length / 12
        p.box("DarkWood", (rng.uniform(-0.03, 0.03), deck - 0.025, z), (width, 0.05, length / 12 - 0.02), bevel=0.004)
    for x in (-width / 2 + 0.1, width / 2 - 0.1):
        p.box("DarkWood", (x, deck - 0.1, 0), (0.1, 0.1, length))
        for z in (-length / 2 + 0.1, length / 2 - 0.1):
            p.cylinder("DarkWood", (x, (deck - 0.05) / 2, z), 0.08, deck - 0.05, segments=7)
    return p


def altar():
    p = Prop("Altar")
    w, d, h = 1.6, 0.8, 0.95
    p.box("Stone", (0, 0.05, 0), (w + 0.2, 0.1, d + 0.2), bevel=0.015)
    p.box("Stone", (0, (h - 0.04) / 2 + 0.05, 0), (w - 0.1, h - 0.14, d - 0.1))
    p.box("Stone", (0, h - 0.045, 0), (w, 0.07, d), bevel=0.015)
    p.box("Linen", (0, h - 0.005, 0), (w - 0.1, 0.01, d - 0.04))
    p.box("Linen", (0, h - 0.3, -d / 2 - 0.005), (0.5, 0.6, 0.01))
    p.box("Brass", (0, h - 0.45, -d / 2 - 0.012), (0.04, 0.22, 0.005))
    p.box("Brass", (0, h - 0.4, -d / 2 - 0.012), (0.14, 0.04, 0.005))
    return p


def pew():
    p = Prop("Pew")
    length, d = 2.6, 0.55
    p.box("DarkWood", (0, 0.45, -0.03), (length - 0.1, 0.04, d - 0.1), bevel=0.006)
    p.box("DarkWood", (0, 0.72, d / 2 - 0.04), (length - 0.1, 0.55, 0.04), rotation=turn(pitch=-6))
    p.box("DarkWood", (0, 0.22, d / 2 - 0.05), (length - 0.1, 0.3, 0.02))
    for x in (-length / 2 + 0.03, length / 2 - 0.03):
        p.box("DarkWood", (x, 0.5, 0), (0.06, 1.0, d), bevel=0.01)
    p.collider((0, 0.47, 0), (length, 0.94, d))
    p.collider((0, 0.97, d / 2 - 0.05), (length, 0.06, 0.1))
    return p


def hospital_bed():
    p = Prop("HospitalBed")
    w, length = 0.95, 2.05
    p.box("Metal", (0, 0.5, 0), (w, 0.06, length - 0.1))
    p.box("Linen", (0, 0.6, 0), (w - 0.08, 0.14, length - 0.2), bevel=0.03)
    p.box("Linen", (0, 0.71, length / 2 - 0.3), (0.6, 0.1, 0.35), bevel=0.04)
    for x in (-w / 2 + 0.04, w / 2 - 0.04):
        for z in (-length / 2 + 0.05, length / 2 - 0.05):
            p.rod("Metal", (x, 0.1, z), (x, 0.5, z), 0.02, segments=6)
            p.cylinder("Slate", (x, 0.05, z), 0.05, 0.04, segments=8, rotation=turn(roll=90))
    for z, top in ((length / 2 - 0.05, 1.15), (-length / 2 + 0.05, 0.95)):
        for x in (-w / 2 + 0.04, w / 2 - 0.04):
            p.rod("Metal", (x, 0.5, z), (x, top, z), 0.02, segments=6)
        p.rod("Metal", (-w / 2 + 0.04, top, z), (w / 2 - 0.04, top, z), 0.02, segments=6)
        for k in range(4):
            x = -w / 2 + 0.04 + (k + 1) * (w - 0.08) / 5
            p.rod("Metal", (x, 0.53, z), (x, top, z), 0.01, segments=5)
    return p


def wheel(p, material, centre, radius, width, segments=16):
    """A wheel turning about x: a tyre ring and a hub."""
    p.cylinder(material, centre, radius, width, segments=segments, rotation=turn(roll=90), caps=True)


def wheelchair():
    p = Prop("Wheelchair")
    w = 0.62
    for x in (-w / 2, w / 2):
        wheel(p, "Slate", (x, 0.3, 0.05), 0.3, 0.03)
        p.cylinder("Metal", (x * 1.05, 0.3, 0.05), 0.06, 0.04, segments=8, rotation=turn(roll=90))
        wheel(p, "Slate", (x * 0.8, 0.07, -0.32), 0.07, 0.03, segments=10)
        p.rod("Metal", (x * 0.85, 0.48, -0.3), (x * 0.85, 0.48, 0.25), 0.014, segments=6)
        p.rod("Metal", (x * 0.85, 0.14, -0.32), (x * 0.85, 0.48, -0.3), 0.014, segments=6)
        p.rod("Metal", (x * 0.85, 0.48, 0.25), (x * 0.85, 0.95, 0.3), 0.014, segments=6)
        p.rod("Metal", (x * 0.85, 0.66, -0.2), (x * 0.85, 0.66, 0.2), 0.018, segments=6)
    p.box("Fabric", (0, 0.5, -0.02), (w * 0.8, 0.04, 0.44))
    p.box("Fabric", (0, 0.75, 0.27), (w * 0.8, 0.36, 0.02), rotation=turn(pitch=-8))
    p.box("Metal", (0, 0.14, -0.42), (w * 0.6, 0.02, 0.12))
    return p


def cabinet():
    p = Prop("Cabinet")
    w, d, h = 0.8, 0.4, 1.8
    for x in (-w / 2 + 0.01, w / 2 - 0.01):
        p.box("Porcelain", (x, h / 2, 0.01), (0.02, h, d - 0.02))
    p.box("Porcelain", (0, h - 0.01, 0.01), (w, 0.02, d - 0.02))
    p.box("Porcelain", (0, 0.45, 0.01), (w - 0.04, 0.9, d - 0.02))
    p.box("Porcelain", (0, 0.45, -d / 2 - 0.005), (w - 0.04, 0.8, 0.02), bevel=0.004)
    # The upper door's glass is gone: its frame shows the bottles on the shelves.
    p.box("Porcelain", (0, 1.3, d / 2 - 0.02), (w - 0.04, 0.8, 0.02))
    p.box("Porcelain", (0, 1.74, -d / 2 + 0.01), (w - 0.04, 0.1, 0.02))
    for y in (0.92, 1.68):
        p.box("Metal", (0, y, -d / 2 - 0.005), (w - 0.04, 0.03, 0.02))
    for x in (-w / 2 + 0.035, w / 2 - 0.035):
        p.box("Metal", (x, 1.3, -d / 2 - 0.005), (0.03, 0.76, 0.02))
    p.box("Metal", (0.3, 0.75, -d / 2 - 0.025), (0.02, 0.12, 0.02))
    for y in (0.98, 1.3):
        p.box("Porcelain", (0, y, 0.02), (w - 0.06, 0.02, d - 0.08))
    rng = random.Random(4)
    for y in (1.0, 1.32):
        for k in range(5):
            x = -w / 2 + 0.12 + k * 0.13
            bh = rng.uniform(0.1, 0.18)
            p.cylinder(rng.choice(["Glass", "Paper", "Brass"]), (x, y + 0.01 + bh / 2, 0.05), 0.035, bh, segments=8)
    return p


def fuse_box():
    """A fuse box on a wall: its back at z = 0, its lower edge at y = 0."""
    p = Prop("FuseBox")
    w, h, d = 0.4, 0.5, 0.15
    p.box("Metal", (0, h / 2, -d / 2), (w, h, d), bevel=0.008)
    p.box("Metal", (0, h / 2, -d - 0.005), (w - 0.04, h - 0.04, 0.01))
    p.box("Slate", (0, h * 0.7, -d - 0.012), (w - 0.12, 0.08, 0.004))
    p.box("Paper", (0, h * 0.3, -d - 0.012), (0.14, 0.06, 0.004))
    p.box("Brass", (w / 2 + 0.02, h / 2, -d / 2), (0.04, 0.06, 0.06))
    p.rod("Brass", (w / 2 + 0.04, h / 2, -d / 2), (w / 2 + 0.04, h / 2 + 0.14, -d / 2 - 0.03), 0.012, segments=6)
    return p


def school_desk():
    p = Prop("SchoolDesk")
    w, d, h = 0.7, 0.5, 0.72
    p.box("LightWood", (0, h - 0.02, 0), (w, 0.04, d), bevel=0.006)
    p.box("LightWood", (0, h - 0.16, 0.02), (w - 0.08, 0.02, d - 0.08))
    p.box("LightWood", (0, h - 0.1, d / 2 - 0.04), (w - 0.08, 0.12, 0.02))
    p.box("Slate", (w / 2 - 0.12, h + 0.002, d / 2 - 0.06), (0.04, 0.004, 0.04))
    for x in (-w / 2 + 0.04, w / 2 - 0.04):
        p.box("Metal", (x, (h - 0.04) / 2, 0), (0.03, h - 0.04, 0.03))
        p.box("Metal", (x, 0.02, 0), (0.04, 0.04, d - 0.04))
    return p


def blackboard():
    """A blackboard on a wall: its back at z = 0, its lower edge at y = 0."""
    p = Prop("Blackboard")
    w, h = 2.4, 1.2
    p.box("Slate", (0, h / 2, -0.015), (w - 0.08, h - 0.08, 0.02))
    p.frame("DarkWood", w, h, -0.025, 0.05)
    p.box("DarkWood", (0, 0.04, -0.07), (w - 0.2, 0.02, 0.1))
    for k, x in enumerate((-0.6, -0.52, 0.3)):
        p.box("Linen", (x, 0.06, -0.07), (0.06, 0.015, 0.015), rotation=turn(yaw=10 * k))
    return p


def locker():
    p = Prop("Locker")
    w, d, h = 0.45, 0.5, 1.85
    p.box("Metal", (0, h / 2 + 0.05, 0), (w, h - 0.1, d), bevel=0.005)
    p.box("Slate", (0, 0.025, 0.02), (w - 0.04, 0.05, d - 0.06))
    p.box("Metal", (0, h / 2 + 0.05, -d / 2 - 0.006), (w - 0.04, h - 0.16, 0.012))
    for k in range(5):
        p.box("Slate", (0, h - 0.25 - k * 0.04, -d / 2 - 0.013), (w - 0.16, 0.012, 0.004))
    p.box("Brass", (w / 2 - 0.07, h * 0.55, -d / 2 - 0.02), (0.025, 0.1, 0.02))
    return p


def file_cabinet():
    p = Prop("FileCabinet")
    w, d, h = 0.46, 0.62, 1.32
    p.box("Metal", (0, h / 2, 0.01), (w, h, d - 0.02), bevel=0.006)
    step = (h - 0.06) / 4
    for k in range(4):
        y = 0.04 + step * (k + 0.5)
        p.box("Metal", (0, y, -d / 2 - 0.005), (w - 0.03, step - 0.025, 0.02), bevel=0.004)
        p.box("Brass", (0, y + 0.05, -d / 2 - 0.025), (0.12, 0.02, 0.02))
        p.box("Paper", (0, y + 0.1, -d / 2 - 0.016), (0.08, 0.04, 0.004))
    return p


def buoy():
    p = Prop("Buoy")
    p.cylinder("Fabric", (0, 0.2, 0), 0.45, 0.4, segments=14, top_radius=0.4)
    p.cylinder("Linen", (0, 0.5, 0), 0.4, 0.2, segments=14, top_radius=0.3)
    p.cylinder("Fabric", (0, 0.7, 0), 0.3, 0.2, segments=14, top_radius=0.18)
    for k in range(3):
        a = math.radians(120 * k)
        p.rod("Metal", (math.cos(a) * 0.16, 0.8, math.sin(a) * 0.16), (math.cos(a) * 0.06, 1.35, math.sin(a) * 0.06),
              0.015, segments=5)
    p.box("Glow", (0, 1.25, 0), (0.1, 0.14, 0.1))
    p.cylinder("Metal", (0, 1.37, 0), 0.09, 0.04, segments=8)
    return p


def iv_stand():
    p = Prop("IVStand")
    for k in range(5):
        a = math.radians(72 * k)
        foot = (math.cos(a) * 0.28, 0.06, math.sin(a) * 0.28)
        p.rod("Metal", (0, 0.1, 0), foot, 0.012, segments=5)
        p.sphere("Slate", (foot[0], 0.03, foot[2]), 0.03, segments=6, rings=4)
    p.rod("Metal", (0, 0.1, 0), (0, 1.9, 0), 0.013, segments=6)
    p.rod("Metal", (-0.15, 1.85, 0), (0.15, 1.85, 0), 0.008, segments=5)
    p.box("Glass", (0.13, 1.66, 0), (0.1, 0.2, 0.04), bevel=0.01)
    p.rod("Linen", (0.13, 1.55, 0), (0.02, 0.9, -0.05), 0.003, segments=4)
    return p


def globe():
    """A school globe on its stand, for a desk."""
    p = Prop("Globe")
    p.cylinder("DarkWood", (0, 0.02, 0), 0.09, 0.04, segments=12, top_radius=0.07)
    p.rod("Brass", (0, 0.04, 0), (0, 0.1, 0), 0.01, segments=6)
    p.sphere("Paper", (0, 0.26, 0), 0.15, segments=14, rings=9)
    p.cylinder("Brass", (0, 0.26, 0), 0.165, 0.012, segments=16, rotation=turn(pitch=90, yaw=23), caps=False)
    p.rock("Foliage", (0.05, 0.31, -0.09), (0.12, 0.1, 0.05), seed=3, subdivisions=1)
    p.rock("Foliage", (-0.1, 0.22, -0.08), (0.08, 0.12, 0.05), seed=4, subdivisions=1)
    return p


def lighthouse_lens():
    """The lamp of a lighthouse's lamp room: rings of glass around a glowing core on a brass
    pedestal; the level gives it its light (at y = 1.5) and its turning."""
    p = Prop("LighthouseLens")
    p.cylinder("Brass", (0, 0.35, 0), 0.3, 0.7, segments=12, top_radius=0.22)
    p.cylinder("Brass", (0, 0.75, 0), 0.55, 0.1, segments=16)
    p.sphere("Glow", (0, 1.5, 0), 0.22, segments=12, rings=8)
    for k in range(6):
        y = 0.9 + k * 0.22
        r = 0.55 - abs(k - 2.5) * 0.06
        # The rings lean in towards the core, above and below it, as a lens's prisms do.
        lean = 0.05 if k < 3 else -0.05
        p.cylinder("Glass", (0, y, 0), r - max(lean, 0), 0.16, segments=16, top_radius=r + min(lean, 0), caps=False)
        p.cylinder("Brass", (0, y - 0.09, 0), r + 0.01, 0.02, segments=16, caps=False)
    p.cylinder("Brass", (0, 2.25, 0), 0.5, 0.1, segments=16, top_radius=0.15)
    return p


def railing():
    """A 2 m section along x, 1 m high; sections placed 2 m apart join post to post."""
    p = Prop("Railing")
    length, h = 2.0, 1.0
    for x in (-length / 2 + 0.02, length / 2 - 0.02):
        p.box("Metal", (x, h / 2, 0), (0.04, h, 0.04))
    p.rod("Metal", (-length / 2, h, 0), (length / 2, h, 0), 0.025, segments=8)
    p.rod("Metal", (-length / 2, h * 0.5, 0), (length / 2, h * 0.5, 0), 0.012, segments=6)
    for k in range(7):
        x = -length / 2 + (k + 1) * length / 8
        p.rod("Metal", (x, 0, 0), (x, h, 0), 0.009, segments=5)
    return p


def anchor():
    p = Prop("Anchor")
    p.rod("Metal", (0, 0.12, 0), (0, 1.2, 0), 0.04, segments=8)
    p.rod("Metal", (-0.35, 1.05, 0), (0.35, 1.05, 0), 0.03, segments=6)
    for side in (-1, 1):
        p.rod("Metal", (0, 0.12, 0), (side * 0.42, 0.4, 0), 0.035, segments=6)
        p.cylinder("Metal", (side * 0.45, 0.45, 0), 0.07, 0.03, segments=3, top_radius=0.0, rotation=turn(roll=-side * 30))
    p.cylinder("Metal", (0, 1.3, 0), 0.1, 0.03, segments=12, rotation=turn(pitch=90), caps=False)
    p.box("Metal", (0, 0.06, 0), (0.12, 0.12, 0.08))
    return p


def well():
    p = Prop("Well")
    r, h = 0.75, 0.8
    blocks = 12
    for k in range(blocks):
        a = 2 * math.pi * (k + 0.5) / blocks
        p.box("Stone", (math.cos(a) * r, h / 2, math.sin(a) * r), (0.42, h, 0.22), rotation=turn(yaw=-math.degrees(a) + 90),
              bevel=0.02)
    p.cylinder("Slate", (0, 0.3, 0), r - 0.05, 0.04, segments=12)
    for x in (-r - 0.05, r + 0.05):
        p.box("DarkWood", (x, 1.15, 0), (0.1, 2.3, 0.1))
    p.rod("DarkWood", (-r - 0.1, 1.7, 0), (r + 0.1, 1.7, 0), 0.06, segments=8)
    p.rod("Metal", (0, 1.7, 0), (0, 1.1, 0), 0.008, segments=4)
    p.cylinder("LightWood", (0, 1.0, 0), 0.12, 0.2, segments=10, top_radius=0.14)
    for side in (-1, 1):
        p.box("DarkWood", (0, 2.35, side * 0.45), (2 * r + 0.5, 0.04, 1.0), rotation=turn(pitch=side * 30))
    return p


def coffin():
    """An old coffin, lid closed: six-sided, wide at the shoulders, resting on the floor."""
    p = Prop("Coffin")
    outline = [(0, -1.0), (0.2, -0.95), (0.3, 0.5), (0.22, 1.0), (-0.22, 1.0), (-0.3, 0.5), (-0.2, -0.95)]
    outline = [(x, z) for x, z in outline[1:]]
    n = len(outline)
    points = [(x, 0, z) for x, z in outline] + [(x * 0.95, 0.45, z * 0.98) for x, z in outline]
    faces = [list(range(n))[::-1], [n + i for i in range(n)]]
    faces += [[i, (i + 1) % n, n + (i + 1) % n, n + i] for i in range(n)]
    p.solid("DarkWood", points, faces)
    lid = [(x * 0.98, 0.45, z) for x, z in outline] + [(x * 0.85, 0.52, z * 0.95) for x, z in outline]
    p.solid("DarkWood", lid, faces)
    p.box("Brass", (0, 0.53, 0.2), (0.05, 0.01, 0.35))
    p.box("Brass", (0, 0.53, 0.3), (0.2, 0.01, 0.05))
    for z in (-0.4, 0.4):
        for side in (-1, 1):
            p.rod("Brass", (side * 0.29, 0.22, z - 0.08), (side * 0.32, 0.22, z + 0.08), 0.012, segments=5)
    p.settle()
    return p


def old_gravestone():
    """A plain square-topped headstone, sunk and leaning back with its age."""
    p = Prop("OldGravestone")
    w, h, t = 0.5, 0.8, 0.12
    p.box("Stone", (0, h / 2 - 0.05, 0.03), (w, h, t), rotation=turn(pitch=-7), bevel=0.02)
    p.box("Slate", (0, h * 0.6, -t / 2 - 0.01), (w * 0.5, 0.03, 0.004), rotation=turn(pitch=-7))
    p.rock("Stone", (0.12, 0.03, -0.18), (0.16, 0.08, 0.12), seed=13, subdivisions=1)
    p.settle()
    return p


def broken_gravestone():
    """A headstone broken across, its top fallen on the grave before it."""
    p = Prop("BrokenGravestone")
    w, t = 0.6, 0.14
    p.box("Stone", (0, 0.06, 0), (w + 0.16, 0.12, t + 0.16), bevel=0.02)
    p.box("Stone", (0, 0.32, 0), (w, 0.4, t), rotation=turn(roll=4), bevel=0.01)
    p.box("Stone", (0.05, 0.08, -0.45), (w, 0.14, 0.42), rotation=turn(yaw=14, pitch=4), bevel=0.015)
    p.cylinder("Stone", (0.05, 0.08, -0.7), w / 2, 0.14, segments=12, rotation=turn(yaw=14), top_radius=w / 2)
    p.settle()
    return p


def bush():
    p = Prop("Bush")
    rng = random.Random(8)
    for k in range(5):
        a = math.radians(72 * k + rng.uniform(-20, 20))
        r = rng.uniform(0.2, 0.45)
        size = rng.uniform(0.55, 0.8)
        p.rock("Foliage", (math.cos(a) * r, size * 0.4, math.sin(a) * r), (size, size * 0.8, size), seed=30 + k,
               subdivisions=2, roughness=0.25)
    p.rock("Foliage", (0, 0.55, 0), (0.8, 0.7, 0.8), seed=40, subdivisions=2, roughness=0.25)
    p.settle()
    return p


MAKERS = [pine_tree, dead_tree, gravestone, cross, fence, rock, lantern_post, bench, boat, pier, altar, pew,
          hospital_bed, wheelchair, cabinet, fuse_box, school_desk, blackboard, locker, file_cabinet, buoy, iv_stand,
          globe, lighthouse_lens, railing, anchor, well, coffin, old_gravestone, broken_gravestone, bush]

if __name__ == "__main__":
    propkit.build_all(MAKERS)
