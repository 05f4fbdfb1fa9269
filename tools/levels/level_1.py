#!/usr/bin/env python3
"""Writes "Level_1", the family house: the hub that the story comes back to six times.

    python3 tools/levels/level_1.py [CONTENT_DIR]     (default: content)

Plan (metres; x east, z north, y up; walls on the lines given, 0.2 thick). The house stands on
x -8..8, z 0..14, its front door in the south wall at x 0; the garden lies south of it.

    ground floor, y 0 (ceiling 3.0)        upper floor, y 3.2 (ceiling 6.2)
    z 14 +---------+------+---------+      z 14 +---------+------+---------+
         | dining  | hall |kitchen|c|           | Mira's  |land- |mother's |
         |         |under | table |e|           | room    |ing  a|bedroom  |
         |        ==land- ==      |l|           |        ==    t==        |
    z 7  +--- ----+ ing  +-------+-+      z 7  +---------+-dd---+--dd----+
         | living  |stairs| study   |           | (shut)  | hall | bathroom|
         | fire-   |  ||  =  desk   |           |         | void |         |
         | place  =  ||  |         |           |         |      |         |
    z 0  +---------+--dd--+---------+      z 0  +---------+------+---------+
        x -8      -2      2        8

    "=" doorways, "dd" doors; "cel" the cellar stairs' enclosure, "at" the attic stairs'.
    - Hall x -2..2, z 0..14: front door (x 0, z 0, 1.2 wide); the stairs climb along its west side
      (x -1.8..-0.6) from z 2 to z 7 and end at the stairs door (z 7, x -1.2) onto the landing;
      south of z 7 the hall is open to the roof (y 6.2), north of it the landing is its ceiling.
      The chest stands against the east wall at z 5.6.
    - Living room x -8..-2, z 0..7: doorway from the hall at z 1.0, fireplace in the west wall,
      doorway to the dining room at x -5 (z 7).
    - Dining room x -8..-2, z 7..14: doorway from the hall at z 10.5.
    - Study x 2..8, z 0..7: door from the hall at z 3.5 (locked to the study key), desk by the
      east wall.
    - Kitchen x 2..8, z 7..14: doorway from the hall at z 10.5; table in the middle; the cellar
      stairs' enclosure x 6.3..8 with the cellar door at z 13.25 in its west wall.
    - Cellar x 2..8, z 0..14, y -3.0, under the kitchen and the study (doorway at x 4, z 7): the
      stairs climb along +z from z 8.2 (y -3) to z 12.7 (y 0); the old trunk stands under the
      study, away from any place on the way there (the autoplay counts nearness across floors).
    - Landing x -2..2, z 7..14: Mira's door at z 10 (west wall), mother's door at z 8 (east wall),
      an archway at x 1.25, z 8.7 onto the attic stairs (x 0.5..1.9).
    - Mira's room x -8..-2, z 7..14; mother's bedroom x 2..8, z 7..14; bathroom x 2..8, z 0..7
      through mother's bedroom (door at x 5, z 7); x -8..-2, z 0..7 upstairs is shut.
    - Attic y 6.4 over the whole house under a roof whose ridge runs along z at x 0; its stairs
      climb along +z from z 8.8 (y 3.2) to z 12.8 (y 6.4) into a boarded box whose west side
      holds the attic door (z 13.35).
    - Garden x -12..12, z -13..0: porch, path, fence; the garden gate at x 0, z -12.5.

The player starts inside the front door (x 0, z 1.5) facing north on every visit. Each visit's
first trigger lies where the player starts: at its stage it says the visit's goal and switches
on what belongs to that visit (lights, the visit's key, sounds). What changes by visit is told in
VISITS below.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import box, call, part, say, slab, stairs, wall  # noqa: E402

GROUND, UPPER, ATTIC, CELLAR = 0.0, 3.2, 6.4, -3.0
# Interior walls stop under the slab above them (0.2 thick).
STOREY = 3.0

WALL = "materials/Wall.json"
FLOOR = "materials/Floor.json"
CEILING = "materials/Ceiling.json"
WOOD = "materials/Wood.json"
STONE = "materials/Stone.json"
METAL = "materials/Metal.json"
BRASS = "materials/Brass.json"
FABRIC = "materials/house/Fabric.json"
TILE = "materials/house/Tile.json"
GRASS = "materials/house/Grass.json"
LINEN = "materials/house/Linen.json"

START = (0, kit.PLAYER_HEIGHT, 1.5)
ICON = {"template": "templates/InteractionIcon"}


# ---------------------------------------------------------------- building shell

def floor_with_hole(name, x0, z0, x1, z1, hole, y, material):
    """A slab with one rectangular hole (hx0, hz0, hx1, hz1) inside it: four boxes round it."""
    hx0, hz0, hx1, hz1 = hole
    pieces = [(x0, z0, x1, hz0), (x0, hz1, x1, z1), (x0, hz0, hx0, hz1), (hx1, hz0, x1, hz1)]
    return [slab(f"{name}{k + 1}", a, b, c, d, y, material) for k, (a, b, c, d) in enumerate(pieces)
            if c - a > 1e-3 and d - b > 1e-3]


def floors():
    return kit.group("Floors", [
        # The ground floor, the kitchen's floor with the cellar stairs' hole, the cellar.
        slab("HallFloor", -8, 0, 2, 7, GROUND, FLOOR),
        slab("StudyFloor", 2, 0, 8, 7, GROUND, FLOOR),
        slab("NorthFloor", -8, 7, 2, 14, GROUND, FLOOR),
        *floor_with_hole("KitchenFloor", 2, 7, 8, 14, (6.3, 8.2, 8, 12.7), GROUND, TILE),
        slab("CellarFloor", 2, 0, 8, 14, CELLAR, STONE),
        # The upper floor: none over the hall south of the landing.
        slab("UpperWestFloor", -8, 0, -2, 14, UPPER, FLOOR),
        slab("LandingFloor", -2, 7, 2, 14, UPPER, FLOOR),
        slab("UpperEastFloor", 2, 0, 8, 14, UPPER, FLOOR),
        # The attic floor is the upper ceiling, open over the attic stairs.
        *floor_with_hole("AtticFloor", -8, 0, 8, 14, (0.5, 8.7, 2.0, 12.8), ATTIC, FLOOR),
    ])


def ground_walls():
    w = []
    # Outer walls, up to the upper floor's top so no slab edge shows.
    w += wall("South", "x", -8, 8, 0, WALL, height=UPPER, openings=[(-5, 1.4, 0.9, 2.1), (0, 1.2), (5, 1.4, 0.9, 2.1)])
    w += wall("North", "x", -8, 8, 14, WALL, height=UPPER, openings=[(-5, 1.4, 0.9, 2.1), (4, 1.4, 1.1, 2.1)])
    w += wall("West", "z", 0, 14, -8, WALL, height=UPPER, openings=[(10.5, 1.4, 0.9, 2.1)])
    w += wall("East", "z", 0, 14, 8, WALL, height=UPPER, openings=[(3.5, 1.4, 0.9, 2.1)])
    # The hall's sides: open to the roof south of the landing.
    w += wall("HallWestFront", "z", 0, 7, -2, WALL, height=ATTIC - 0.2, openings=[(1.0, 1.1)])
    w += wall("HallWestBack", "z", 7, 14, -2, WALL, height=STOREY, openings=[(10.5, 1.2)])
    w += wall("HallEastFront", "z", 0, 7, 2, WALL, height=ATTIC - 0.2, openings=[(3.5, 1.1)])
    w += wall("HallEastBack", "z", 7, 14, 2, WALL, height=STOREY, openings=[(10.5, 1.2)])
    w += wall("LivingDining", "x", -8, -2, 7, WALL, height=STOREY, openings=[(-5, 1.4)])
    w += wall("StudyKitchen", "x", 2, 8, 7, WALL, height=STOREY)
    w += wall("CellarStairsSide", "z", 7, 14, 6.3, WALL, height=STOREY, openings=[(13.25, 1.2)])
    return kit.group("GroundWalls", w)


def upper_walls():
    f, h = UPPER, STOREY
    w = []
    w += wall("UpSouth", "x", -8, 8, 0, WALL, floor=f, height=ATTIC - UPPER, openings=[(0, 1.6, 1.0, 2.4), (5, 1.2, 1.0, 2.0)])
    w += wall("UpNorth", "x", -8, 8, 14, WALL, floor=f, height=ATTIC - UPPER, openings=[(-5, 1.2, 1.0, 2.1), (5, 1.2, 1.0, 2.1)])
    w += wall("UpWest", "z", 0, 14, -8, WALL, floor=f, height=ATTIC - UPPER)
    w += wall("UpEast", "z", 0, 14, 8, WALL, floor=f, height=ATTIC - UPPER, openings=[(3.5, 1.0, 1.2, 2.0)])
    w += wall("LandingWest", "z", 7, 14, -2, WALL, floor=f, height=h, openings=[(10.0, 1.1)])
    w += wall("LandingEast", "z", 7, 14, 2, WALL, floor=f, height=h, openings=[(8.0, 1.1)])
    w += wall("StairsDoorWall", "x", -2, 2, 7, WALL, floor=f, height=h, openings=[(-1.2, 1.1)])
    w += wall("MiraSouth", "x", -8, -2, 7, WALL, floor=f, height=h)
    w += wall("BathroomNorth", "x", 2, 8, 7, WALL, floor=f, height=h, openings=[(5, 1.1)])
    w += wall("AtticStairsSide", "z", 8.7, 14, 0.5, WALL, floor=f, height=h)
    w += wall("AtticDoorWall", "x", 0.5, 2, 8.7, WALL, floor=f, height=h, openings=[(1.25, 1.1, 0, 2.7)])
    return kit.group("UpperWalls", w)


def cellar_walls():
    f, h = CELLAR, GROUND - 0.2 - CELLAR
    return kit.group("CellarWalls", [
        *wall("CellarNorth", "x", 2, 8, 14, STONE, floor=f, height=h),
        *wall("CellarEast", "z", 0, 14, 8, STONE, floor=f, height=h),
        *wall("CellarWest", "z", 0, 14, 2, STONE, floor=f, height=h),
        *wall("CellarMiddle", "x", 2, 8, 7, STONE, floor=f, height=h, openings=[(4.0, 1.4)]),
        *wall("CellarSouth", "x", 2, 8, 0, STONE, floor=f, height=h),
    ])


def roof():
    """Stepped gables at z 0 and z 14, knee walls at x ±8 and two roof planes meeting at x 0."""
    knee, ridge = 0.8, 3.4
    parts = []
    for z, label in ((0, "South"), (14, "North")):
        for k in range(4):
            half = 8 - 2 * k
            top = knee + (ridge - knee) * (k + 1) / 4
            bottom = 0 if k == 0 else knee + (ridge - knee) * k / 4
            parts.append(box(f"Gable{label}{k + 1}", [0, ATTIC + (bottom + top) / 2, z], [2 * half, top - bottom, 0.2], WALL))
    for x, label in ((-7.9, "West"), (7.9, "East")):
        parts.append(box(f"Knee{label}", [x, ATTIC + knee / 2, 7], [0.2, knee, 14], WOOD))
    run, rise = 8.0, ridge - knee
    length, angle = math.hypot(run, rise), math.degrees(math.atan2(rise, run))
    for sign, label in ((-1, "West"), (1, "East")):
        parts.append({**box(f"Roof{label}", [sign * run / 2, ATTIC + knee + rise / 2 + 0.1, 7], [length + 0.3, 0.15, 14.4], WOOD),
                      "rotation": [0, 0, -sign * angle]})
    # Rafters under the planes, for the attic's look.
    for k, z in enumerate((2, 5, 9, 12)):
        parts.append(box(f"Beam{k + 1}", [0, ATTIC + ridge - 0.15, z], [0.2, 0.2, 0.2], WOOD, collider=False))
    parts.append(box("Ridge", [0, ATTIC + ridge - 0.05, 7], [0.25, 0.2, 14], WOOD, collider=False))
    return kit.group("Roof", parts)


def rail(name, x, z0, z1, y0, y1, height=0.95):
    """A hand rail 0.95 m above a flight of stairs climbing along +z, on balusters."""
    rise, run = y1 - y0, z1 - z0
    angle = math.degrees(math.atan2(rise, run))
    parts = [{**box(name, [x, (y0 + y1) / 2 + height, (z0 + z1) / 2], [0.07, 0.07, math.hypot(rise, run)], WOOD, collider=False),
              "rotation": [-angle, 0, 0]}]
    for k in range(int(run / 0.6) + 1):
        z = z0 + 0.15 + k * 0.6
        floor = y0 + rise * (z - z0) / run
        parts.append(box(f"{name}Post{k + 1}", [x, floor + height / 2, z], [0.04, height, 0.04], WOOD, collider=False))
    return parts


def staircases():
    return kit.group("Staircases", [
        stairs("HallStairs", -1.2, 2.0, 7.0, GROUND, UPPER, 1.2, WOOD),
        *rail("Banister", -0.57, 2.0, 7.0, GROUND, UPPER),
        stairs("CellarStairs", 7.15, 8.2, 12.7, CELLAR, GROUND, 1.5, WOOD, steps=17),
        *rail("CellarRail", 6.37, 8.2, 12.7, CELLAR, GROUND),
        stairs("AtticStairs", 1.2, 8.8, 12.8, UPPER, ATTIC, 1.4, WOOD),
        # In the attic the stairs arrive in a boarded box with the attic door in its west side.
        *wall("AtticStairWest", "z", 8.7, 13.9, 0.5, WOOD, floor=ATTIC, height=2.6, openings=[(13.35, 1.1)]),
        *wall("AtticStairEast", "z", 8.7, 13.9, 2.0, WOOD, floor=ATTIC, height=2.6),
        *wall("AtticStairSouth", "x", 0.5, 2.0, 8.7, WOOD, floor=ATTIC, height=2.6),
    ])


def garden():
    posts = [box(f"FencePost{k + 1}", [x, 0.5, -13], [0.12, 1.0, 0.12], WOOD) for k, x in enumerate((-12, -8, -4, -1, 1, 4, 8, 12))]
    return kit.group("Garden", [
        slab("Lawn", -14, -16, 14, 0, GROUND - 0.02, GRASS),
        # The ground round the rest of the house, seen through its windows.
        slab("BackdropNorth", -30, 14, 30, 30, GROUND - 0.05, GRASS),
        slab("BackdropWest", -30, -16, -8, 14, GROUND - 0.05, GRASS),
        slab("BackdropEast", 8, -16, 30, 14, GROUND - 0.05, GRASS),
        slab("Path", -0.8, -13, 0.8, 0, GROUND, STONE),
        slab("Porch", -2.2, -2.2, 2.2, 0, GROUND + 0.01, WOOD),
        box("PorchRoof", [0, 2.85, -1.1], [4.6, 0.12, 2.4], WOOD),
        box("PorchPostWest", [-2.0, 1.4, -2.0], [0.15, 2.8, 0.15], WOOD),
        box("PorchPostEast", [2.0, 1.4, -2.0], [0.15, 2.8, 0.15], WOOD),
        *posts,
        box("FenceWest", [-6.5, 0.7, -13], [11, 0.1, 0.05], WOOD),
        box("FenceEast", [6.5, 0.7, -13], [11, 0.1, 0.05], WOOD),
        box("FenceSideWest", [-12, 0.6, -6.5], [0.1, 1.2, 13], WOOD),
        box("FenceSideEast", [12, 0.6, -6.5], [0.1, 1.2, 13], WOOD),
        box("TreeTrunk", [-7, 2, -7], [0.5, 4, 0.5], WOOD),
        {**box("TreeBranch1", [-6.3, 3.4, -7], [1.8, 0.18, 0.18], WOOD), "rotation": [0, 0, 30]},
        {**box("TreeBranch2", [-7.6, 3.0, -6.7], [1.4, 0.15, 0.15], WOOD), "rotation": [0, 30, -35]},
    ])


# ---------------------------------------------------------------- furniture

def table(name, centre, size, top_y, material=WOOD):
    """A table: top, four legs; its collider is the top alone (nobody walks under it)."""
    x, z = centre
    sx, sz = size
    legs = [box(f"{name}Leg{k + 1}", [x + dx * (sx / 2 - 0.06), top_y / 2, z + dz * (sz / 2 - 0.06)], [0.06, top_y, 0.06], material,
                collider=False) for k, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return [box(f"{name}Top", [x, top_y - 0.025, z], [sx, 0.05, sz], material), *legs]


def chair(name, x, z, yaw, floor=GROUND):
    """A chair whose back is toward `yaw`'s back side."""
    bx, bz = -math.sin(math.radians(yaw)) * 0.2, -math.cos(math.radians(yaw)) * 0.2
    return [box(f"{name}Seat", [x, floor + 0.45, z], [0.42, 0.05, 0.42], WOOD),
            box(f"{name}Base", [x, floor + 0.21, z], [0.36, 0.42, 0.36], WOOD, collider=False),
            {**box(f"{name}Back", [x + bx, floor + 0.75, z + bz], [0.42, 0.55, 0.04], WOOD, collider=False), "rotation": [0, yaw, 0]}]


def cabinet(name, position, size, material=WOOD):
    x, y, z = position
    sx, sy, sz = size
    return [box(name, [x, y + sy / 2, z], [sx, sy, sz], material)]


def hall_furniture():
    f = []
    f += cabinet("Chest", (1.62, GROUND, 5.6), (0.55, 0.55, 1.1))
    f += [box("ChestLid", [1.62, 0.57, 5.6], [0.6, 0.04, 1.15], BRASS, collider=False)]
    f += cabinet("HallClock", (1.7, GROUND, 12.8), (0.45, 2.1, 0.4))
    f += [box("ClockFace", [1.46, 1.75, 12.8], [0.02, 0.3, 0.3], LINEN, collider=False)]
    f += [box("HallRug", [0.6, GROUND + 0.005, 10.5], [1.6, 0.01, 4.0], FABRIC, collider=False)]
    f += [box("CoatRack", [1.7, 0.9, 0.4], [0.08, 1.8, 0.08], WOOD),
          box("CoatRackArms", [1.7, 1.75, 0.4], [0.4, 0.04, 0.04], WOOD, collider=False)]
    f += table("HallTable", (1.65, 2.0), (0.5, 0.8), 0.8)
    return kit.group("HallFurniture", f)


def living_furniture():
    f = []
    # The fireplace in the west wall: hearth, surround, mantel, chimney breast.
    f += [box("Hearth", [-7.6, 0.05, 3.5], [0.8, 0.1, 2.0], STONE),
          box("FireplaceLeft", [-7.7, 0.6, 2.75], [0.4, 1.2, 0.3], STONE),
          box("FireplaceRight", [-7.7, 0.6, 4.25], [0.4, 1.2, 0.3], STONE),
          box("FireplaceTop", [-7.7, 1.3, 3.5], [0.4, 0.2, 1.8], STONE),
          box("Mantel", [-7.6, 1.45, 3.5], [0.55, 0.08, 2.1], WOOD),
          box("ChimneyBreast", [-7.8, 2.25, 3.5], [0.2, 1.5, 1.6], STONE),
          box("FireBack", [-7.88, 0.55, 3.5], [0.04, 0.9, 1.2], "materials/Plastic.json", collider=False),
          box("Logs", [-7.65, 0.17, 3.5], [0.3, 0.14, 0.8], WOOD, collider=False)]
    f += [box("SofaSeat", [-4.6, 0.25, 3.5], [0.9, 0.5, 2.2], FABRIC),
          box("SofaBack", [-4.2, 0.65, 3.5], [0.2, 0.8, 2.2], FABRIC, collider=False),
          box("SofaArmNorth", [-4.6, 0.55, 4.55], [0.9, 0.3, 0.15], FABRIC, collider=False),
          box("SofaArmSouth", [-4.6, 0.55, 2.45], [0.9, 0.3, 0.15], FABRIC, collider=False)]
    f += table("LowTable", (-5.9, 3.5), (0.6, 1.1), 0.42)
    f += [box("ArmchairSeat", [-6.3, 0.25, 5.9], [0.8, 0.5, 0.8], FABRIC),
          box("ArmchairBack", [-6.3, 0.7, 6.25], [0.8, 0.9, 0.15], FABRIC, collider=False)]
    f += cabinet("Bookcase", (-3.0, GROUND, 6.7), (1.6, 2.1, 0.35))
    f += [box("LivingRug", [-5.6, GROUND + 0.005, 3.5], [2.6, 0.01, 3.0], FABRIC, collider=False)]
    return kit.group("LivingFurniture", f)


def dining_furniture():
    f = table("DiningTable", (-5, 10.5), (1.0, 2.6), 0.78)
    for k, (x, z, yaw) in enumerate(((-5.75, 9.7, 90), (-5.75, 10.5, 90), (-5.75, 11.3, 90),
                                     (-4.25, 9.7, -90), (-4.25, 10.5, -90), (-4.25, 11.3, -90))):
        f += chair(f"DiningChair{k + 1}", x, z, yaw)
    f += cabinet("Sideboard", (-5, GROUND, 13.65), (2.2, 0.9, 0.5))
    f += cabinet("DresserDining", (-7.65, GROUND, 8.2), (0.5, 1.9, 1.2))
    return kit.group("DiningFurniture", f)


def study_furniture():
    f = table("Desk", (7.0, 3.5), (0.8, 1.6), 0.78)
    f += chair("DeskChair", 6.2, 3.5, 90)
    f += cabinet("StudyShelves", (5.0, GROUND, 0.3), (2.4, 2.2, 0.4))
    f += cabinet("FilingCabinet", (7.6, GROUND, 6.4), (0.5, 1.2, 0.6), METAL)
    f += [box("StudyRug", [5.2, GROUND + 0.005, 3.5], [2.2, 0.01, 2.6], FABRIC, collider=False)]
    return kit.group("StudyFurniture", f)


def kitchen_furniture():
    f = table("KitchenTable", (4.3, 10.3), (1.2, 1.6), 0.8)
    f += chair("KitchenChair1", 3.4, 10.3, 90)
    f += chair("KitchenChair2", 5.2, 10.3, -90)
    f += cabinet("Counter", (3.6, GROUND, 13.6), (3.2, 0.9, 0.6))
    f += [box("CounterTop", [3.6, 0.92, 13.6], [3.25, 0.04, 0.65], STONE, collider=False)]
    f += cabinet("Stove", (2.5, GROUND, 8.2), (0.7, 0.9, 0.7), METAL)
    f += cabinet("Cupboard", (5.5, GROUND, 7.35), (1.4, 2.0, 0.5))
    return kit.group("KitchenFurniture", f)


def upper_furniture():
    u = UPPER
    f = []
    # Mira's room: a small bed, a dresser for the music box, a toy chest, a little desk.
    f += [box("MiraBed", [-7.1, u + 0.25, 12.6], [1.5, 0.5, 2.2], WOOD),
          box("MiraMattress", [-7.1, u + 0.55, 12.6], [1.4, 0.12, 2.1], LINEN, collider=False),
          box("MiraPillow", [-7.1, u + 0.66, 13.4], [0.6, 0.1, 0.35], LINEN, collider=False)]
    f += cabinet("MiraDresser", (-4.0, u, 13.6), (1.2, 0.9, 0.5))
    f += cabinet("ToyChest", (-7.5, u, 8.0), (0.7, 0.5, 1.0), "materials/Pottery.json")
    f += table("MiraDesk", (-5.0, 7.5), (1.0, 0.5), 0.65)
    f += [box("MiraRug", [-5.0, u + 0.005, 10.5], [2.0, 0.01, 2.0], FABRIC, collider=False)]
    # Mother's bedroom: a double bed, wardrobe, dressing table, nightstand.
    f += [box("MotherBed", [6.9, u + 0.3, 11.5], [2.0, 0.6, 2.2], WOOD),
          box("MotherSheets", [6.9, u + 0.65, 11.4], [1.9, 0.12, 2.0], LINEN, collider=False),
          box("Headboard", [6.9, u + 0.9, 12.65], [2.0, 1.2, 0.1], WOOD)]
    f += cabinet("Nightstand", (5.5, u, 12.4), (0.5, 0.6, 0.45))
    f += cabinet("Wardrobe", (7.6, u, 8.6), (0.6, 2.2, 1.6))
    f += cabinet("DressingTable", (4.0, u, 13.65), (1.2, 0.8, 0.5))
    # Bathroom: bath, basin under the mirror, toilet.
    f += [box("Bath", [7.1, u + 0.3, 1.2], [1.6, 0.6, 0.8], LINEN), box("BathRim", [7.1, u + 0.61, 1.2], [1.65, 0.03, 0.85], METAL, collider=False)]
    f += cabinet("Basin", (4.5, u, 0.35), (0.7, 0.85, 0.45), LINEN)
    f += cabinet("Toilet", (2.6, u, 2.0), (0.45, 0.45, 0.6), LINEN)
    f += [box("BathroomTiles", [5, u + 0.005, 3.5], [5.8, 0.01, 6.8], TILE, collider=False)]
    # Landing: a runner and a side table.
    f += [box("LandingRunner", [-0.7, u + 0.005, 10.5], [1.2, 0.01, 6.0], FABRIC, collider=False)]
    f += table("LandingTable", (-1.6, 13.3), (0.6, 0.6), 0.8)
    return kit.group("UpperFurniture", f)


def cellar_and_attic_furniture():
    c, a = CELLAR, ATTIC
    f = []
    f += cabinet("CellarShelves", (2.3, c, 10.5), (0.5, 2.0, 3.0))
    f += cabinet("Boiler", (3.0, c, 7.6), (1.0, 1.8, 0.8), METAL)
    f += [box(f"CellarCrate{k + 1}", [x, c + s / 2, z], [s, s, s], "materials/Crate.json") for k, (x, z, s) in
          enumerate(((5.8, 13.3, 0.8), (4.9, 13.5, 0.6)))]
    f += [box(f"AtticCrate{k + 1}", [x, a + s / 2, z], [s, s, s], "materials/Crate.json") for k, (x, z, s) in
          enumerate(((-4.5, 12.5, 0.8), (-3.6, 12.8, 0.6), (3.8, 2.5, 0.7), (-5, 2.0, 0.9)))]
    f += [box("SheetedChair", [-2.5, a + 0.5, 5.0], [0.8, 1.0, 0.8], LINEN), box("SheetedCabinet", [3.5, a + 0.7, 6.0], [1.4, 1.4, 0.6], LINEN)]
    return kit.group("StoreFurniture", f)


# ---------------------------------------------------------------- lights

def lamp(name, position, color, intensity, range_, behaviour=None, rotation=None, kind="Point", angle=None):
    o = kit.light(name, position, color, intensity, range_, kind=kind, extra={"spotAngle": angle} if angle else None)
    o["static"] = True
    if behaviour:
        o["components"].append(part(behaviour[0], behaviour[1]))
    if rotation:
        o["rotation"] = list(rotation)
    return o


CANDLE = (1.0, 0.68, 0.38)
MOON = (0.55, 0.62, 0.85)
BULB = (1.0, 0.85, 0.62)
RED = (1.0, 0.18, 0.12)


def candle(name, position):
    """A lit candle standing on furniture: wax, flame and a wavering light above it."""
    x, y, z = position
    return [box(f"{name}Wax", [x, y + 0.08, z], [0.06, 0.16, 0.06], "materials/Wax.json", collider=False),
            {**box(f"{name}Flame", [x, y + 0.19, z], [0.025, 0.04, 0.025], "materials/Flame.json", collider=False, static=False)},
            lamp(f"{name}Light", [x, y + 0.35, z], CANDLE, 0.9, 4.5, ("Candle", {}))]


def always_lights():
    """Candles, the fire and the moon through the windows: every visit has them."""
    lights = [lamp("Fire", [-7.3, 0.5, 3.5], (1.0, 0.5, 0.22), 1.6, 6, ("Fire", {})),
              lamp("MoonLiving", [-5, 2.6, -0.6], MOON, 0.9, 7, rotation=[35, 0, 0], kind="Spot", angle=70),
              lamp("MoonStudy", [5, 2.6, -0.6], MOON, 0.9, 7, rotation=[35, 0, 0], kind="Spot", angle=70),
              lamp("MoonHall", [0, 5.6, -0.6], MOON, 1.0, 9, rotation=[40, 0, 0], kind="Spot", angle=60),
              lamp("MoonMira", [-5, 5.2, 14.6], MOON, 0.8, 6, rotation=[35, 180, 0], kind="Spot", angle=70),
              lamp("MoonMother", [5, 5.2, 14.6], MOON, 0.8, 6, rotation=[35, 180, 0], kind="Spot", angle=70),
              lamp("MoonKitchen", [4, 2.6, 14.6], MOON, 0.8, 6, rotation=[35, 180, 0], kind="Spot", angle=70),
              lamp("GardenLamp", [0, 2.5, -1.9], BULB, 1.0, 6, ("Flicker", {"minimumValue": 0.6, "flickerFrequency": 85}))]
    lights += candle("HallCandle", (1.65, 0.8, 2.1))
    lights += candle("KitchenCandle", (4.0, 0.8, 10.0))
    lights += candle("StudyCandle", (7.1, 0.78, 4.1))
    lights += candle("DiningCandle", (-5, 0.78, 10.5))
    lights += candle("LandingCandle", (-1.6, UPPER + 0.8, 13.3))
    lights += candle("MiraCandle", (-4.4, UPPER + 0.9, 13.6))
    lights += candle("MotherCandle", (5.5, UPPER + 0.6, 12.4))
    return kit.group("Lights", lights)


def electric_lamps():
    """The ceiling lamps: dark on the first visit (the power is out) and the last (red light)."""
    return {**kit.group("Lamps", [
        lamp("HallLamp", [0, 5.4, 3.5], BULB, 1.3, 7),
        lamp("HallBackLamp", [0, 2.7, 10.5], BULB, 1.0, 5.5),
        lamp("LivingLamp", [-5, 2.7, 3.5], BULB, 1.1, 6),
        lamp("DiningLamp", [-5, 2.7, 10.5], BULB, 1.0, 6),
        lamp("StudyLamp", [5, 2.7, 3.5], BULB, 1.0, 6),
        lamp("KitchenLamp", [4.3, 2.7, 10.5], BULB, 1.0, 6),
        lamp("LandingLamp", [0, UPPER + 2.7, 10.5], BULB, 1.0, 5.5),
        lamp("MiraLamp", [-5, UPPER + 2.7, 10.5], BULB, 0.9, 6),
        lamp("MotherLamp", [5, UPPER + 2.7, 10.5], BULB, 0.9, 6),
        lamp("BathroomLamp", [5, UPPER + 2.7, 3.5], BULB, 0.9, 6, ("FlickerBehavior", {"chanceToFlicker": 0.02, "minimumValue": 0.2})),
    ]), "active": False}


def lasting_lights():
    """Lights the cellar and the attic have on every visit they are open."""
    return kit.group("StoreLights", [
        lamp("CellarBulb", [5, -0.6, 10.5], BULB, 1.1, 7, ("HorrorFlicker", {"minimumValue": 0.55})),
        lamp("OldCellarBulb", [4.5, -0.6, 3.0], BULB, 0.9, 6),
        lamp("AtticLantern", [-1.5, ATTIC + 1.2, 8.0], CANDLE, 1.1, 8, ("Candle", {})),
        lamp("AtticMoon", [0, ATTIC + 1.8, 1.2], MOON, 0.8, 7),
    ])


def red_lights():
    return {**kit.group("RedLights", [
        lamp("RedHall", [0, 2.6, 3.0], RED, 1.4, 8, ("CalmEmergency", {})),
        lamp("RedLanding", [0, 2.7, 11], RED, 1.0, 6),
        lamp("RedGarden", [0, 2.5, -6], (1.0, 0.4, 0.3), 1.2, 9),
    ]), "active": False}


# ---------------------------------------------------------------- doors, items, story objects

def hinged(name, axis, at, centre, hinge, swing, floor=GROUND, width=1.1, label="Door", item=None, stage=None):
    """A door in the doorway at `centre` of the wall at `at` (along `axis`), hinged at its "-" or
    "+" end. An event that opens it swings it to the `swing` side of the wall ("+" toward +z for
    a wall along x, +x for one along z). A player opens it away; a door whose event side is not
    the one it would take opens to that side from both."""
    half = width / 2
    end = centre - half if hinge == "-" else centre + half
    if axis == "x":
        position, yaw = (end, floor, at), (0 if hinge == "-" else 180)
    else:
        position, yaw = (at, floor, end), (-90 if hinge == "-" else 90)
    # An event opens a door to its yaw + 90: the panel (local +x) then points this way.
    opened = math.radians(yaw + 90)
    toward = -math.sin(opened) if axis == "x" else math.cos(opened)
    o = kit.door(name, position, yaw, width, label, item, stage)
    if (toward > 0) != (swing == "+"):
        o["components"].append(part("objDoor", {"invertDoorOpen": True, "_OnlyOneWay": True}))
    return o


def story_object(name, centre, label, stage, size, children, yaw=0):
    """An objStage locked to its visit's stage: used once, it ends the visit. `centre` is the
    middle of its collider (where a player looks); `children` are placed from there."""
    return {"name": name, "position": list(centre), "rotation": [0, yaw, 0], "components": [
        part("BoxCollider", {"size": list(size)}),
        part("AudioSource", {"playOnAwake": False, "spatialBlend": 1}),
        part("Interactable", {"_Name": label, "_IconTemplate": ICON, "locked": True, "stageNumber": stage,
                              "_PermanentUnlock": False}),
        part("objStage")], "children": children}


def mesh(name, position, scale, material, primitive="Box"):
    return {"name": name, "position": list(position), "scale": list(scale),
            "components": [part("MeshRenderer", {"primitive": primitive, "material": material})]}


def objects():
    letter = kit.stage_object("Letter", (7.0, 0.79, 3.5), "Letter", stage=1, yaw=80)
    letter["components"][0]["fields"]["_PermanentUnlock"] = False
    music_box = story_object("MusicBox", (-4.0, UPPER + 0.98, 13.55), "Music box", 5, (0.26, 0.16, 0.2), [
        mesh("Case", (0, -0.02, 0), (0.26, 0.12, 0.2), WOOD), mesh("Lid", (0, 0.05, 0.06), (0.26, 0.02, 0.2), BRASS),
        mesh("Dancer", (0, 0.09, 0), (0.03, 0.08, 0.03), LINEN, "Cylinder")])
    trunk = story_object("Trunk", (5.0, CELLAR + 0.33, 0.75), "Old trunk", 9, (1.1, 0.66, 0.6), [
        mesh("Box", (0, -0.05, 0), (1.1, 0.56, 0.6), WOOD), mesh("Lid", (0, 0.27, 0), (1.12, 0.1, 0.62), "materials/Crate.json"),
        mesh("Lock", (0, 0.17, -0.31), (0.1, 0.12, 0.02), BRASS)])
    portrait = story_object("Portrait", (-3.5, ATTIC + 1.35, 9.5), "Portrait of Agnes Hale", 13, (0.9, 1.1, 0.2), [
        mesh("Canvas", (0, 0, 0), (0.8, 1.0, 0.04), "materials/Painting.json"),
        mesh("Frame", (0, 0, 0.03), (0.9, 1.1, 0.04), BRASS),
        mesh("EaselLeftLeg", (-0.3, -0.6, 0.1), (0.05, 1.5, 0.05), WOOD), mesh("EaselRightLeg", (0.3, -0.6, 0.1), (0.05, 1.5, 0.05), WOOD),
        mesh("EaselRest", (0, -0.53, -0.02), (0.8, 0.05, 0.1), WOOD)], yaw=180)
    mirror = story_object("Mirror", (4.5, UPPER + 1.5, 0.14), "Mirror", 17, (0.7, 0.9, 0.06), [
        mesh("Glass", (0, 0, 0), (0.66, 0.86, 0.02), METAL), mesh("MirrorFrame", (0, 0, 0.015), (0.74, 0.94, 0.02), BRASS),
        {"name": "Message", "active": False, "position": [0, 0.05, -0.02], "components": [
            part("Text3D", {"text": "LET HER GO", "fontSize": 48, "characterSize": 0.006, "color": [0.75, 0.05, 0.04, 1]})]}], yaw=180)
    doors = [
        hinged("FrontDoor", "x", 0, 0, "-", "-", width=1.2, label="Front door"),
        hinged("StudyDoor", "z", 2, 3.5, "-", "+", label="Study door", item="Study key"),
        hinged("StairsDoor", "x", 7, -1.2, "-", "-", floor=UPPER, label="Door", stage=5),
        hinged("CellarDoor", "z", 6.3, 13.25, "+", "+", width=1.2, label="Cellar door", item="Cellar key"),
        hinged("MiraDoor", "z", -2, 10.0, "-", "-", floor=UPPER, label="Mira's door"),
        hinged("MotherDoor", "z", 2, 8.0, "+", "+", floor=UPPER, label="Mother's door"),
        hinged("BathroomDoor", "x", 7, 5, "+", "-", floor=UPPER, label="Bathroom door", stage=17),
        hinged("AtticDoor", "z", 0.5, 13.35, "+", "-", floor=ATTIC, label="Attic door", stage=13),
    ]
    # The front door stays shut until the last visit opens it.
    doors[0]["components"][0]["fields"].update({"locked": True})
    study_key = {**kit.key("Study key", (4.5, 0.815, 10.6), yaw=30), "active": False}
    cellar_key = {**kit.key("Cellar key", (1.62, 0.61, 5.4), yaw=-60), "active": False}
    return kit.group("Objects", [*doors, study_key, cellar_key, letter, music_box, trunk, portrait, mirror], static=False, tag="Objects")


# ---------------------------------------------------------------- visits

def switch(target, state=True):
    return part("Event_ObjectSwitch", {"_TargetObject": target, "_State": state})


def open_door(name):
    return part("Event_Door", {"_Door": f"Objects/{name}", "_Open": True})


def audio(clip, volume=1.0):
    return part("Event_Audio", {"_Clip": clip, "_Volume": volume})


def visit_start(stage, lines, events):
    """Where the player starts: at `stage` it says the visit's goal and sets the house up."""
    fields = {"atStage": stage, "_Action": [say(line) for line in lines]}
    return kit.trigger(f"Visit{stage}", (START[0], 1.0, START[2]), (1.6, 2.0, 1.6), [part("Eventer", fields), *events])


def moment(name, stage, position, size, events, lines=(), sensor_at=None):
    """A scare or a line at one visit. With `sensor_at` the sound plays where the trigger stands
    and the volume the player walks into lies at `sensor_at`."""
    fields = {"atStage": stage}
    if lines:
        fields["_Action"] = [say(line) for line in lines]
    parts = [part("Eventer", fields), part("AudioSource", {"playOnAwake": False, "spatialBlend": 1, "maxDistance": 30}), *events]
    if sensor_at is None:
        return kit.trigger(name, position, size, parts)
    sensor = kit.trigger("Sensor", [s - p for s, p in zip(sensor_at, position)], size, [])
    return kit.trigger(name, position, (0.1, 0.1, 0.1), parts, children=[sensor], walk_in=False)


# Doors the autoplay's way passes through, opened when the visit begins.
WAY_OPEN = {1: ["StudyDoor"], 5: ["StairsDoor", "MiraDoor"], 9: ["CellarDoor"], 13: ["StairsDoor", "AtticDoor"],
            17: ["StairsDoor", "MotherDoor", "BathroomDoor"],
            21: ["FrontDoor", "StairsDoor", "StudyDoor", "MiraDoor", "MotherDoor", "BathroomDoor"]}

VISITS = [
    (1, ["The power is out. Mother's letter should be in the study."], [switch("Objects/Study key")]),
    (5, ["A music box is playing upstairs.", "It comes from Mira's room."], [switch("Lamps"), switch("MusicBoxTune")]),
    (9, ["Something is down in the cellar.", "The cellar key lies in the hall, on the chest."], [switch("Lamps"), switch("Objects/Cellar key")]),
    (13, ["Footsteps above the landing.", "The attic door is open now."], [switch("Lamps")]),
    (17, ["The bathroom door is open.", "Something is on the mirror."], [switch("Lamps"), switch("Objects/Mirror/Message")]),
    (21, ["The house is quiet. Too quiet.", "Mira? ... The front door is open."], [switch("RedLights"), switch("MiraVoice")]),
]


def visits():
    triggers = []
    for stage, lines, events in VISITS:
        triggers.append(visit_start(stage, lines, events + [open_door(d) for d in WAY_OPEN[stage]]))
    triggers += [
        kit.speech("StudyLine", (1.0, 1.0, 3.5), (1.6, 2.0, 1.6), "Her letter is on the desk.", at_stage=1),
        moment("Knock", 1, (0, 1.5, -0.4), (1.4, 2.0, 1.4), [audio("sounds/knock.wav")], ["Someone knocks at the front door..."],
               sensor_at=(2.8, 1.0, 10.5)),
        kit.speech("StairsLine", (-1.2, 1.0, 2.6), (1.2, 2.0, 0.8), "Upstairs. Mira's room is on the left.", at_stage=5),
        moment("MiraSlam", 5, (-3.8, UPPER + 1.0, 11.0), (1.6, 2.0, 3.0),
               [part("Event_Door", {"_Door": "Objects/MiraDoor"}), audio("sounds/door_close_2.wav")], ["The door!"]),
        kit.speech("KitchenLine", (3.6, 1.0, 12.0), (1.6, 2.0, 1.6), "The cellar door is in the corner.", at_stage=9),
        moment("CellarFace", 9, (7.0, CELLAR + 1.0, 7.9), (1.8, 2.0, 1.2),
               [audio("sounds/ghost_view_2.wav"), part("Event_JumpScare", {"_TargetObject": "JumpScare", "_delay": 0.1, "_time": 0.7})]),
        moment("AtticKnock", 13, (1.25, ATTIC + 1.0, 6.0), (1.4, 2.0, 1.4), [audio("sounds/knock.wav")], sensor_at=(0, UPPER + 1.0, 8.0)),
        moment("AtticGlimpse", 13, (-3.8, ATTIC + 1.2, 5.5), (1.2, 2.0, 1.2),
               [audio("sounds/ghost_view_1.wav"), part("Event_JumpScare", {"_TargetObject": "Glimpse", "_delay": 0.0, "_time": 1.2})],
               sensor_at=(-0.7, ATTIC + 1.0, 13.1)),
        moment("HallLightDies", 17, (0, 5.4, 3.5), (2.0, 2.0, 1.6), [switch("Lamps/HallLamp", False), audio("sounds/switch.wav")],
               sensor_at=(-1.2, 1.0, 2.4)),
        moment("LandingLightDies", 17, (0, UPPER + 2.7, 10.5), (1.6, 2.0, 1.6), [switch("Lamps/LandingLamp", False), audio("sounds/switch.wav")],
               sensor_at=(-0.8, UPPER + 1.0, 7.8)),
        moment("BedroomLightDies", 17, (5, UPPER + 2.7, 10.5), (1.6, 2.0, 1.6), [switch("Lamps/MotherLamp", False), audio("sounds/switch.wav")],
               ["The lights... one after another."], sensor_at=(4.5, UPPER + 1.0, 8.6)),
        kit.speech("GardenLine", (0, 1.0, -1.2), (2.0, 2.0, 1.2), "Mira: Go on. Out through the gate. I'll be all right.", at_stage=21),
        kit.stage_gate("GardenGate", 21, (0, 1.0, -12.4), size=(2.0, 2.0, 1.0)),
    ]
    return triggers


def sounds():
    return [
        kit.sound("Music1", "sounds/drone.wav", volume=0.5),
        kit.sound("Losing", "sounds/death.wav", volume=0.8, loop=False),
        {**kit.sound("MusicBoxTune", "sounds/alarm_bell.wav", volume=0.25, play=True, position=(-4.0, UPPER + 1.0, 13.5), spatial=1),
         "active": False},
        {**kit.sound("MiraVoice", "sounds/heartbeat.wav", volume=0.4, play=True, position=(0, 1.5, -3), spatial=1), "active": False},
        {"name": "HouseNoises", "position": [0, 4, 7], "components": [
            part("AudioSource", {"playOnAwake": False, "spatialBlend": 1, "maxDistance": 25}),
            part("RandomSFX", {"_SFX1": "sounds/creak.wav", "_SFX2": "sounds/drip.wav", "_SFX3": "sounds/creak.wav",
                               "_SFX4": "sounds/creak.wav", "_SFX5": "sounds/drip.wav", "_SFX6": "sounds/creak.wav",
                               "minSec": 9, "maxSec": 22})]},
    ]


def glimpse():
    """The grey woman, seen for a moment at the attic's far end."""
    return {"name": "Glimpse", "position": [-3.8, ATTIC, 5.5], "rotation": [0, 20, 0], "children": [
        mesh("Robe", (0, 0.85, 0), (0.5, 1.7, 0.35), "materials/Ghost.json", "Capsule"),
        mesh("Head", (0, 1.75, 0), (0.24, 0.28, 0.24), "materials/Ghost.json", "Sphere")]}


def scene():
    return [
        kit.management(1),
        kit.environment((0.2, 0.2, 0.25), fog=((0.05, 0.06, 0.08), 0.025)),
        floors(), ground_walls(), upper_walls(), cellar_walls(), roof(), staircases(), garden(),
        hall_furniture(), living_furniture(), dining_furniture(), study_furniture(), kitchen_furniture(), upper_furniture(),
        cellar_and_attic_furniture(),
        always_lights(), electric_lamps(), lasting_lights(), red_lights(),
        *sounds(),
        objects(),
        *visits(),
        glimpse(),
        jump_scare_picture(),
        kit.player(START, 0),
    ]


def jump_scare_picture():
    return {"name": "JumpScare", "components": [part("Canvas", {"mode": "ScreenSpace", "referenceHeight": 720, "sortOrder": 30})],
            "children": [{"name": "Face", "components": [part("Picture", {"texture": "textures/jumpscare.png", "size": [1500, 1500],
                                                                           "raycastTarget": False})]}]}


def materials(content):
    """The house's own surfaces (cloth, tiles, lawn, linen)."""
    folder = os.path.join(content, "materials", "house")
    os.makedirs(folder, exist_ok=True)
    for name, props in {"Fabric": {"_Color": [0.32, 0.12, 0.1], "_Glossiness": 0.05},
                        "Tile": {"_Color": [0.62, 0.64, 0.6], "_Glossiness": 0.5},
                        "Grass": {"_Color": [0.16, 0.2, 0.12], "_Glossiness": 0.02},
                        "Linen": {"_Color": [0.78, 0.76, 0.7], "_Glossiness": 0.1}}.items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump({"shader": "Standard", "properties": props}, f)
            f.write("\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    materials(content)
    kit.write_scene("Level_1", scene(), content)


if __name__ == "__main__":
    main()
