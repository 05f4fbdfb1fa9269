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
first trigger lies where the player starts: at its stage it says the visit's goal, switches on
what belongs to that visit (lamps, the visit's key and goal object, sounds) and opens the doors
that stand open then. What changes by visit is told in OPENED and VISITS below.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import box, part, say, slab, stairs, wall  # noqa: E402

GROUND, UPPER, ATTIC, CELLAR = 0.0, 3.2, 6.4, -3.0
# Interior walls stop under the slab above them (0.2 thick).
STOREY = 3.0

WALL = "materials/surfaces/Wallpaper.json"
OUTER = "materials/surfaces/Plaster.json"
UPPER_WALL = "materials/surfaces/WallpaperFaded.json"
FLOOR = "materials/surfaces/WoodFloor.json"
BOARDS = "materials/surfaces/Planks.json"
WOOD = "materials/Wood.json"
STONE = "materials/surfaces/Stone.json"
BRICK = "materials/surfaces/Brick.json"
METAL = "materials/Metal.json"
BRASS = "materials/Brass.json"
TILE = "materials/surfaces/Tiles.json"
GRASS = "materials/surfaces/Grass.json"
ROOF = "materials/surfaces/Roof.json"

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
        *floor_with_hole("AtticFloor", -8, 0, 8, 14, (0.5, 8.7, 2.0, 12.8), ATTIC, BOARDS),
    ])


# The windows of each outer wall: its axis, its line, its floor, the yaw that turns a window
# frame's sill into the house, and the openings (centre, width, bottom, top).
WINDOWS = {
    "South": ("x", 0, GROUND, 180, [(-5, 1.4, 0.9, 2.1), (5, 1.4, 0.9, 2.1)]),
    "North": ("x", 14, GROUND, 0, [(-5, 1.4, 0.9, 2.1), (4, 1.4, 1.1, 2.1)]),
    "West": ("z", -8, GROUND, -90, [(10.5, 1.4, 0.9, 2.1)]),
    "East": ("z", 8, GROUND, 90, [(3.5, 1.4, 0.9, 2.1)]),
    "UpSouth": ("x", 0, UPPER, 180, [(0, 1.6, 1.0, 2.4), (6.6, 1.0, 1.2, 2.0)]),
    "UpNorth": ("x", 14, UPPER, 0, [(-5, 1.2, 1.0, 2.1), (5, 1.2, 1.0, 2.1)]),
    "UpEast": ("z", 8, UPPER, 90, [(3.5, 1.0, 1.2, 2.0)]),
}


def window_frames():
    """The window prop (1 m by 1.3 m, its sill inside) stretched into every window opening."""
    frames = []
    for wall_name, (axis, at, floor, yaw, openings) in WINDOWS.items():
        for k, (centre, width, bottom, top) in enumerate(openings):
            x, z = (centre, at) if axis == "x" else (at, centre)
            frames.append(kit.prop(f"{wall_name}Window{k + 1}", "templates/props/WindowFrame", (x, floor + bottom, z), yaw,
                                   scale=(width, (top - bottom) / 1.3, 1)))
    return kit.group("Windows", frames)


def ground_walls():
    w = []
    # Outer walls, up to the upper floor's top so no slab edge shows.
    w += wall("South", "x", -8, 8, 0, OUTER, height=UPPER, openings=[*WINDOWS["South"][4], (0, 1.2)])
    w += wall("North", "x", -8, 8, 14, OUTER, height=UPPER, openings=WINDOWS["North"][4])
    w += wall("West", "z", 0, 14, -8, OUTER, height=UPPER, openings=WINDOWS["West"][4])
    w += wall("East", "z", 0, 14, 8, OUTER, height=UPPER, openings=WINDOWS["East"][4])
    # The hall's sides: open to the roof south of the landing.
    w += wall("HallWestFront", "z", 0, 7, -2, WALL, height=ATTIC - 0.2, openings=[(1.0, 1.1)])
    w += wall("HallWestBack", "z", 7, 14, -2, WALL, height=STOREY, openings=[(10.5, 1.2)])
    w += wall("HallEastFront", "z", 0, 7, 2, WALL, height=ATTIC - 0.2, openings=[(3.5, 1.1)])
    w += wall("HallEastBack", "z", 7, 14, 2, WALL, height=STOREY, openings=[(10.5, 1.2)])
    w += wall("LivingDining", "x", -8, -2, 7, WALL, height=STOREY, openings=[(-5, 1.4)])
    w += wall("StudyKitchen", "x", 2, 8, 7, WALL, height=STOREY)
    w += wall("CellarStairsSide", "z", 7, 14, 6.3, OUTER, height=STOREY, openings=[(13.25, 1.2)])
    return kit.group("GroundWalls", w)


def upper_walls():
    f, h = UPPER, STOREY
    w = []
    w += wall("UpSouth", "x", -8, 8, 0, OUTER, floor=f, height=ATTIC - UPPER, openings=WINDOWS["UpSouth"][4])
    w += wall("UpNorth", "x", -8, 8, 14, OUTER, floor=f, height=ATTIC - UPPER, openings=WINDOWS["UpNorth"][4])
    w += wall("UpWest", "z", 0, 14, -8, OUTER, floor=f, height=ATTIC - UPPER)
    w += wall("UpEast", "z", 0, 14, 8, OUTER, floor=f, height=ATTIC - UPPER, openings=WINDOWS["UpEast"][4])
    w += wall("LandingWest", "z", 7, 14, -2, UPPER_WALL, floor=f, height=h, openings=[(10.0, 1.1)])
    w += wall("LandingEast", "z", 7, 14, 2, UPPER_WALL, floor=f, height=h, openings=[(8.0, 1.1)])
    w += wall("StairsDoorWall", "x", -2, 2, 7, UPPER_WALL, floor=f, height=h, openings=[(-1.2, 1.1)])
    w += wall("MiraSouth", "x", -8, -2, 7, UPPER_WALL, floor=f, height=h)
    w += wall("BathroomNorth", "x", 2, 8, 7, UPPER_WALL, floor=f, height=h, openings=[(5, 1.1)])
    w += wall("AtticStairsSide", "z", 8.7, 14, 0.5, UPPER_WALL, floor=f, height=h)
    w += wall("AtticDoorWall", "x", 0.5, 2, 8.7, UPPER_WALL, floor=f, height=h, openings=[(1.25, 1.1, 0, 2.7)])
    return kit.group("UpperWalls", w)


def cellar_walls():
    f, h = CELLAR, GROUND - 0.2 - CELLAR
    return kit.group("CellarWalls", [
        *wall("CellarNorth", "x", 2, 8, 14, BRICK, floor=f, height=h),
        *wall("CellarEast", "z", 0, 14, 8, BRICK, floor=f, height=h),
        *wall("CellarWest", "z", 0, 14, 2, BRICK, floor=f, height=h),
        *wall("CellarMiddle", "x", 2, 8, 7, BRICK, floor=f, height=h, openings=[(4.0, 1.4)]),
        *wall("CellarSouth", "x", 2, 8, 0, BRICK, floor=f, height=h),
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
            parts.append(box(f"Gable{label}{k + 1}", [0, ATTIC + (bottom + top) / 2, z], [2 * half, top - bottom, 0.2], OUTER))
    for x, label in ((-7.9, "West"), (7.9, "East")):
        parts.append(box(f"Knee{label}", [x, ATTIC + knee / 2, 7], [0.2, knee, 14], BOARDS))
    run, rise = 8.0, ridge - knee
    length, angle = math.hypot(run, rise), math.degrees(math.atan2(rise, run))
    for sign, label in ((-1, "West"), (1, "East")):
        parts.append({**box(f"Roof{label}", [sign * run / 2, ATTIC + knee + rise / 2 + 0.1, 7], [length + 0.3, 0.15, 14.4], ROOF),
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
        *wall("AtticStairWest", "z", 8.7, 13.9, 0.5, BOARDS, floor=ATTIC, height=2.6, openings=[(13.35, 1.1)]),
        *wall("AtticStairEast", "z", 8.7, 13.9, 2.0, BOARDS, floor=ATTIC, height=2.6),
        *wall("AtticStairSouth", "x", 0.5, 2.0, 8.7, BOARDS, floor=ATTIC, height=2.6),
    ])


def garden():
    fences = [("Fence", x, -13, 0) for x in (-11.0, -9.0, -7.0, -5.0, -3.0, 3.0, 5.0, 7.0, 9.0, 11.0)]
    fences += [("Fence", side * 12, z, 90) for side in (-1, 1) for z in (-12.0, -10.0, -8.0, -6.0, -4.0, -2.0)]
    return kit.group("Garden", [
        slab("Lawn", -14, -16, 14, 0, GROUND - 0.02, GRASS),
        # The ground round the rest of the house, seen through its windows.
        slab("BackdropNorth", -30, 14, 30, 30, GROUND - 0.05, GRASS),
        slab("BackdropWest", -30, -16, -8, 14, GROUND - 0.05, GRASS),
        slab("BackdropEast", 8, -16, 30, 14, GROUND - 0.05, GRASS),
        slab("Path", -0.8, -13, 0.8, 0, GROUND, STONE),
        slab("Porch", -2.2, -2.2, 2.2, 0, GROUND + 0.01, WOOD),
        box("PorchRoof", [0, 2.85, -1.1], [4.6, 0.12, 2.4], ROOF),
        box("PorchPostWest", [-2.0, 1.4, -2.0], [0.15, 2.8, 0.15], WOOD),
        box("PorchPostEast", [2.0, 1.4, -2.0], [0.15, 2.8, 0.15], WOOD),
        furnish("GardenProps", fences + [("DeadTree", -7, -7, 30), ("LanternPost", -1.5, -12.6, 0), ("LanternPost", 1.5, -12.6, 0),
                                         ("PineTree", 9, -9, 0), ("PineTree", -10, -2, 50), ("Rock", 6, -4, 20), ("Bench", 5, -7, FACE_W),
                                         ("Well", -6, -11, 0)]),
    ])


# ---------------------------------------------------------------- furniture

def furnish(name, pieces, floor=GROUND):
    """A room's props: (template name, x, z, yaw) or (template name, x, z, yaw, height above the
    floor) for one standing on other furniture. Props face -z at yaw 0 (kit.prop)."""
    items = []
    for k, (template, x, z, yaw, *up) in enumerate(pieces):
        items.append(kit.prop(f"{name}{template}{k + 1}", f"templates/props/{template}", (x, floor + (up[0] if up else 0), z), yaw))
    return kit.group(name, items)


# Yaws that turn a prop's front (-z) toward the named side.
FACE_S, FACE_N, FACE_W, FACE_E = 0, 180, 90, -90


def hall_furniture():
    return furnish("HallFurniture", [
        ("Chest", 1.62, 5.6, FACE_W), ("GrandfatherClock", 1.7, 12.8, FACE_W), ("Nightstand", 1.68, 2.0, FACE_W),
        ("Rug", 0.4, 10.5, 90), ("Rug", 0.6, 4.8, 90), ("PictureFrame", -1.88, 9.0, FACE_E, 1.2),
        ("PictureFrame", 1.88, 8.0, FACE_W, 1.25), ("StandingLamp", -1.5, 13.4, FACE_S)])


def living_furniture():
    return furnish("LivingFurniture", [
        ("Fireplace", -7.5, 3.5, FACE_E), ("Sofa", -4.5, 3.5, FACE_W), ("Armchair", -6.2, 5.9, 45), ("Rug", -5.8, 3.5, 90),
        ("Bookshelf", -3.0, 6.7, FACE_S), ("Bookshelf", -4.05, 6.7, FACE_S), ("Piano", -6.9, 0.45, FACE_N),
        ("StandingLamp", -3.6, 5.0, FACE_S), ("PictureFrame", -7.88, 1.6, FACE_E, 1.3), ("Candelabra", -7.4, 3.9, FACE_E, 1.24)])


def dining_furniture():
    pieces = [("Table", -5, 9.8, 90), ("Table", -5, 11.2, 90), ("Candelabra", -5, 10.5, 90, 0.76),
              ("Dresser", -5, 13.63, FACE_S), ("Cabinet", -7.65, 8.2, FACE_E), ("PictureFrame", -7.88, 12.4, FACE_E, 1.3)]
    for z in (9.6, 10.5, 11.4):
        pieces += [("Chair", -5.75, z, FACE_E), ("Chair", -4.25, z, FACE_W)]
    return furnish("DiningFurniture", pieces)


def study_furniture():
    return furnish("StudyFurniture", [
        ("Desk", 7.1, 3.5, FACE_W), ("Chair", 6.2, 3.5, FACE_E), ("Bookshelf", 4.4, 0.3, FACE_N), ("Bookshelf", 5.45, 0.3, FACE_N),
        ("FileCabinet", 7.6, 6.4, FACE_W), ("Globe", 3.0, 6.4, 0), ("Rug", 5.0, 3.5, 90), ("BookStack", 7.3, 2.95, 20, 0.76),
        ])


def kitchen_furniture():
    return furnish("KitchenFurniture", [
        ("Table", 4.3, 10.3, 90), ("Chair", 3.45, 9.9, FACE_E), ("Chair", 3.45, 10.7, FACE_E), ("Chair", 5.15, 10.3, FACE_W),
        ("KitchenCounter", 3.1, 13.59, FACE_S), ("Stove", 4.55, 13.57, FACE_S), ("Cabinet", 5.5, 7.32, FACE_N),
        ("Shelf", 2.13, 9.0, FACE_E, 1.5), ("Bucket", 2.4, 7.4, 0)])


def upper_furniture():
    return kit.group("UpperFurniture", [
        furnish("MiraRoom", [("Bed", -7.1, 12.87, 0), ("Dresser", -4.0, 13.63, FACE_S), ("Chest", -7.62, 8.2, FACE_E),
                             ("SchoolDesk", -5.0, 7.45, FACE_N), ("Chair", -5.0, 8.1, FACE_S), ("Rug", -5.0, 10.6, 0),
                             ("Crib", -3.0, 7.5, FACE_N), ("PictureFrame", -7.88, 10.5, FACE_E, 1.3)], UPPER),
        furnish("MotherRoom", [("Bed", 6.9, 12.87, 0), ("Nightstand", 5.75, 13.6, FACE_S), ("Wardrobe", 7.55, 8.6, FACE_W),
                               ("Dresser", 3.9, 13.63, FACE_S), ("Rug", 6.5, 10.8, 90), ("Armchair", 4.2, 10.0, FACE_E),
                               ("PictureFrame", 7.88, 11.0, FACE_W, 1.3)], UPPER),
        furnish("Bathroom", [("Bathtub", 7.5, 1.5, 0), ("Sink", 4.5, 0.38, FACE_N), ("Toilet", 2.4, 2.2, FACE_E),
                             ("Shelf", 7.87, 4.6, FACE_W, 1.4)], UPPER),
        furnish("LandingFurniture", [("Rug", -0.8, 10.8, 90), ("Nightstand", -1.65, 13.4, FACE_E),
                                     ("PictureFrame", -1.88, 12.0, FACE_E, 1.3)], UPPER),
    ])


def cellar_and_attic_furniture():
    return kit.group("StoreFurniture", [
        furnish("CellarFurniture", [("Barrel", 2.45, 9.4, 0), ("Barrel", 2.45, 10.1, 30), ("Boxes", 4.6, 13.55, 0),
                                    ("Crate", 3.0, 13.5, 15), ("Shelf", 2.13, 11.5, FACE_E, 1.2), ("Crate", 7.4, 1.0, 0),
                                    ("Boxes", 2.7, 4.0, FACE_E), ("Barrel", 7.4, 5.6, 0), ("FuseBox", 2.11, 6.0, FACE_E, 1.3)], CELLAR),
        furnish("AtticFurniture", [("Crate", -4.5, 12.5, 10), ("Crate", -3.6, 12.9, -20), ("Boxes", 3.8, 2.5, 0),
                                   ("Crate", -5.0, 2.0, 40), ("Crib", -2.4, 5.0, 30), ("Trunk", 4.2, 6.0, 160),
                                   ("Armchair", -2.2, 11.8, 150), ("PictureFrame", -5.0, 7.0, 70, 0.0)], ATTIC),
        # The boiler.
        box("Boiler", [3.0, CELLAR + 0.9, 7.6], [1.0, 1.8, 0.8], METAL),
    ])


# ---------------------------------------------------------------- lights

def lamp(name, position, color, intensity, range_, behaviour=None, rotation=None, kind="Point", angle=None):
    """A static light (static lights part the batched walls by the lights that reach them)."""
    o = kit.light(name, position, color, intensity, range_, kind=kind, behaviour=behaviour, extra={"spotAngle": angle} if angle else None)
    o["static"] = True
    if rotation:
        o["rotation"] = list(rotation)
    return o


CANDLE = (1.0, 0.68, 0.38)
MOON = (0.55, 0.62, 0.85)
BULB = (1.0, 0.85, 0.62)
RED = (1.0, 0.18, 0.12)


def candle(name, position):
    """A lit candle standing on furniture: wax, flame and a wavering light above it. Its light is
    not static: the many small candles would otherwise part the walls into a batch for each set
    of candles that reaches them (every renderer is drawn each frame)."""
    x, y, z = position
    return [box(f"{name}Wax", [x, y + 0.08, z], [0.06, 0.16, 0.06], "materials/Wax.json", collider=False),
            box(f"{name}Flame", [x, y + 0.19, z], [0.025, 0.04, 0.025], "materials/Flame.json", collider=False),
            kit.light(f"{name}Light", [x, y + 0.35, z], CANDLE, 1.1, 4.5, behaviour="Candle")]


def always_lights():
    """Candles, the fire and the moon through the windows: every visit has them."""
    lights = [lamp("Fire", [-7.3, 0.5, 3.5], (1.0, 0.5, 0.22), 1.6, 6, ("Fire", {})),
              lamp("MoonLiving", [-5, 2.6, -0.6], MOON, 0.9, 7, rotation=[35, 0, 0], kind="Spot", angle=70),
              lamp("MoonStudy", [5, 2.6, -0.6], MOON, 0.9, 7, rotation=[35, 0, 0], kind="Spot", angle=70),
              lamp("MoonHall", [0, 5.6, -0.6], MOON, 1.0, 9, rotation=[40, 0, 0], kind="Spot", angle=60),
              lamp("MoonMira", [-5, 5.2, 14.6], MOON, 0.8, 6, rotation=[35, 180, 0], kind="Spot", angle=70),
              lamp("MoonMother", [5, 5.2, 14.6], MOON, 0.8, 6, rotation=[35, 180, 0], kind="Spot", angle=70),
              lamp("MoonKitchen", [4, 2.6, 14.6], MOON, 0.8, 6, rotation=[35, 180, 0], kind="Spot", angle=70),
              lamp("GardenLamp", [0, 2.5, -1.9], BULB, 1.0, 6, ("Flicker", {"minimumValue": 0.6, "flickerFrequency": 85})),
              # The garden under the moon: a cone from high above that ends short of the house.
              lamp("MoonGarden", [0, 12, -7], MOON, 1.1, 16, rotation=[90, 0, 0], kind="Spot", angle=60),
              lamp("GateLampWest", [-1.5, 2.3, -12.4], CANDLE, 1.1, 6, "Candle"),
              lamp("GateLampEast", [1.5, 2.3, -12.4], CANDLE, 1.1, 6, "Candle")]
    lights += candle("HallCandle", (1.68, 0.6, 2.0))
    lights += candle("ChestCandle", (1.62, 0.51, 6.0))
    lights += candle("KitchenCandle", (4.45, 0.76, 10.05))
    lights += candle("StudyCandle", (7.1, 0.76, 4.0))
    lights += candle("LandingCandle", (-1.65, UPPER + 0.6, 13.4))
    lights += candle("MiraCandle", (-4.45, UPPER + 0.9, 13.6))
    lights += candle("MotherCandle", (5.75, UPPER + 0.6, 13.6))
    lights += candle("BathroomCandle", (7.75, UPPER + 1.65, 4.6))
    lights += [lamp("DiningCandles", [-5, 1.45, 10.5], CANDLE, 1.0, 5, "Candle"), lamp("MantelCandles", [-7.4, 1.85, 3.9], CANDLE, 0.7, 4, "Candle")]
    return kit.group("Lights", lights)


def electric_lamps():
    """The ceiling lamps: dark on the first visit (the power is out) and the last (red light)."""
    return {**kit.group("Lamps", [
        lamp("HallLamp", [0, 4.6, 3.5], BULB, 2.0, 9),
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
        lamp("AtticLantern", [-1.5, ATTIC + 1.2, 8.0], CANDLE, 1.1, 8, "Candle"),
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


def story_object(name, centre, label, size, children, yaw=0):
    """A visit's goal: an objStage that is there only while its visit's start trigger has
    switched it on; used once, it ends the visit. `centre` is the middle of its collider (where a
    player looks); `children` are placed from there."""
    return {"name": name, "active": False, "position": list(centre), "rotation": [0, yaw, 0], "components": [
        part("BoxCollider", {"size": list(size)}),
        part("AudioSource", {"playOnAwake": False, "spatialBlend": 1}),
        part("Interactable", {"_Name": label, "_IconTemplate": ICON, "_PermanentUnlock": False}),
        part("objStage")], "children": children}


def mesh(name, position, scale, material, primitive="Box"):
    return {"name": name, "position": list(position), "scale": list(scale),
            "components": [part("MeshRenderer", {"primitive": primitive, "material": material})]}


def objects():
    letter = {**kit.stage_object("Letter", (7.0, 0.775, 3.5), "Letter", yaw=80), "active": False}
    letter["components"][0]["fields"]["_PermanentUnlock"] = False
    music_box = story_object("MusicBox", (-4.0, UPPER + 1.0, 13.55), "Music box", (0.24, 0.2, 0.18),
                             [kit.prop_model("Model", "MusicBox", (0, -0.1, 0))])
    trunk = story_object("Trunk", (5.0, CELLAR + 0.35, 0.5), "Old trunk", (0.9, 0.7, 0.57),
                         [kit.prop_model("Model", "Trunk", (0, -0.35, 0))], yaw=FACE_N)
    portrait = story_object("Portrait", (-3.5, ATTIC + 1.35, 9.5), "Portrait of Agnes Hale", (0.9, 1.1, 0.2), [
        mesh("Canvas", (0, 0, 0), (0.8, 1.0, 0.04), "materials/Painting.json"),
        mesh("Frame", (0, 0, 0.03), (0.9, 1.1, 0.04), BRASS),
        mesh("EaselLeftLeg", (-0.3, -0.6, 0.1), (0.05, 1.5, 0.05), WOOD), mesh("EaselRightLeg", (0.3, -0.6, 0.1), (0.05, 1.5, 0.05), WOOD),
        mesh("EaselRest", (0, -0.53, -0.02), (0.8, 0.05, 0.1), WOOD)], yaw=180)
    mirror = story_object("Mirror", (4.5, UPPER + 1.65, 0.13), "Mirror", (0.6, 0.85, 0.05), [
        kit.prop_model("Model", "Mirror", (0, -0.425, 0)),
        {"name": "Message", "position": [0, 0.17, -0.03], "components": [
            part("Text3D", {"text": "LET\nHER\nGO", "fontSize": 48, "characterSize": 0.022, "color": [0.7, 0.04, 0.03, 1]})]}], yaw=180)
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
    study_key = {**kit.key("Study key", (4.15, 0.775, 10.5), yaw=30), "active": False}
    cellar_key = {**kit.key("Cellar key", (1.62, 0.525, 5.4), yaw=-60), "active": False}
    notes = [
        kit.note("KitchenNote", (3.2, 0.935, 13.55), "The study key stays\non the kitchen table.\nKeep the study shut.\n- M.", yaw=10),
        {**kit.note("CellarNote", (1.6, 0.515, 5.85), "Her trunk is in the old cellar,\nunder the study.\nI never could open it.", yaw=80),
         "active": False},
        kit.note("MiraDrawing", (-5.0, UPPER + 0.725, 7.45), "MIRA\nthe grey lady lives\nin the water\nshe wants a friend", yaw=180),
        kit.note("BedroomNote", (5.75, UPPER + 0.605, 13.5), "I hear her in the bathroom\nat night, talking to\nthe mirror.", yaw=160),
    ]
    return kit.group("Objects", [*doors, study_key, cellar_key, letter, music_box, trunk, portrait, mirror, *notes],
                     static=False, tag="Objects")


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


# Doors that stand open when the visit begins: the stairs door, which opened at the second visit,
# from then on (its lock names that visit's stage); the last visit opens the house.
OPENED = {1: [], 5: [], 9: [], 13: ["StairsDoor"], 17: ["StairsDoor"],
          21: ["FrontDoor", "StairsDoor", "StudyDoor", "MiraDoor", "MotherDoor", "BathroomDoor"]}

VISITS = [
    (1, ["The power is out. Mother's letter should be in the study."], [switch("Objects/Study key"), switch("Objects/Letter")]),
    (5, ["A music box is playing upstairs.", "It comes from Mira's room."], [switch("Lamps"), switch("MusicBoxTune"), switch("Objects/MusicBox")]),
    (9, ["Something is down in the cellar.", "The cellar key lies in the hall, on the chest."],
     [switch("Lamps"), switch("Objects/Cellar key"), switch("Objects/CellarNote"), switch("Objects/Trunk")]),
    (13, ["Footsteps above the landing.", "The attic door is open now."], [switch("Lamps"), switch("Objects/Portrait")]),
    (17, ["The bathroom door is open.", "Something is on the mirror."], [switch("Lamps"), switch("Objects/Mirror")]),
    (21, ["The house is quiet. Too quiet.", "Mira? ... The front door is open."], [switch("RedLights"), switch("MiraVoice")]),
]


def visits():
    triggers = []
    for stage, lines, events in VISITS:
        triggers.append(visit_start(stage, lines, events + [open_door(d) for d in OPENED[stage]]))
    triggers += [
        kit.speech("StudyLine", (1.0, 1.0, 3.5), (1.6, 2.0, 1.6), "The study is locked. Mother kept the key in the kitchen.", at_stage=1),
        moment("Knock", 1, (0, 1.5, -0.4), (1.4, 2.0, 1.4), [audio("sounds/knock.wav")], ["Someone knocks at the front door..."],
               sensor_at=(1.2, 1.0, 10.5)),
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
        # At the foot of the stairs, clear of the start (the player's first step would fire it).
        moment("HallLightDies", 17, (0, 4.6, 3.5), (1.2, 2.0, 1.0), [switch("Lamps/HallLamp", False), audio("sounds/switch.wav")],
               sensor_at=(-1.2, 1.0, 2.6)),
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
        kit.sound("Music1", "sounds/music/house.ogg", volume=0.5),
        kit.sound("Ambience", "sounds/ambience/house.ogg", volume=0.35, play=True),
        kit.sound("Losing", "sounds/death.wav", volume=0.8, loop=False),
        {**kit.sound("MusicBoxTune", "sounds/house/music_box.ogg", volume=0.5, play=True, position=(-4.0, UPPER + 1.0, 13.5), spatial=1),
         "active": False},
        {**kit.sound("MiraVoice", "sounds/house/mira.ogg", volume=0.6, play=True, position=(0, 1.5, -3), spatial=1), "active": False},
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
        floors(), ground_walls(), upper_walls(), window_frames(), cellar_walls(), roof(), staircases(), garden(),
        hall_furniture(), living_furniture(), dining_furniture(), study_furniture(), kitchen_furniture(), upper_furniture(),
        cellar_and_attic_furniture(),
        always_lights(), electric_lamps(), lasting_lights(), red_lights(),
        *sounds(),
        objects(),
        *visits(),
        glimpse(),
        kit.jump_scare(),
        kit.player(START, 0),
    ]


def main():
    kit.write_scene("Level_1", scene())


if __name__ == "__main__":
    main()
