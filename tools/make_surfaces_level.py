#!/usr/bin/python3
"""Writes content/scenes/Surfaces.json: the test level of the surface materials.

A hall with a bay for every material of content/materials/surfaces (written by
make_surface_textures.py), ten on the left and nine on the right: in each bay a wall and a floor
patch of the material under one warm lamp, as a room of a level lights it, and a label naming it.
The player starts at the south end looking down the hall; the house's ambience plays.

    /usr/bin/python3 tools/make_surfaces_level.py [CONTENT_DIR]     (default: content; needs python3-numpy)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))
import kit  # noqa: E402
from make_surface_textures import SURFACES  # noqa: E402

BAY = 3.0
HALF_WIDTH = 3.0
HEIGHT = 3.0
LAMP = (1.0, 0.72, 0.45, 1)
ENTRY = 3.0  # from the south wall to the first bays, so that the start view shows them


def bay_of(index):
    """The side (-1 left, +1 right) and the z of a bay's middle."""
    side = -1 if index % 2 == 0 else 1
    return side, ENTRY + BAY * (index // 2 + 0.5)


def bay(index, name):
    side, z = bay_of(index)
    material = f"materials/surfaces/{name}.json"
    wall = kit.box(f"{name}Wall", [side * (HALF_WIDTH + 0.1), HEIGHT / 2, z], [0.2, HEIGHT, BAY], material)
    floor = kit.box(f"{name}Floor", [side * HALF_WIDTH / 2, -0.1, z], [HALF_WIDTH, 0.2, BAY], material)
    lamp = kit.light(f"{name}Lamp", [side * (HALF_WIDTH - 1.2), 2.4, z], LAMP, intensity=1.3, range_=4.5)
    # A label reads from the hall: its forward axis points into the wall.
    label = {"name": f"{name}Label", "position": [side * (HALF_WIDTH - 0.02), 2.75, z], "rotation": [0, 90 * side, 0],
             "components": [kit.part("Text3D", {"text": name, "fontSize": 20, "characterSize": 0.05,
                                                "color": [0.9, 0.9, 0.85, 1]})]}
    return wall, floor, lamp, label


def main():
    names = list(SURFACES)
    length = ENTRY + BAY * ((len(names) + 1) // 2) + 1.5
    walls, floors, lamps, labels = zip(*(bay(i, n) for i, n in enumerate(names)))
    shell = [
        kit.box("SouthWall", [0, HEIGHT / 2, -0.1], [2 * HALF_WIDTH, HEIGHT, 0.2], "materials/surfaces/Plaster.json"),
        kit.box("NorthWall", [0, HEIGHT / 2, length + 0.1], [2 * HALF_WIDTH, HEIGHT, 0.2], "materials/surfaces/Plaster.json"),
        kit.box("Ceiling", [0, HEIGHT + 0.1, length / 2], [2 * HALF_WIDTH, 0.2, length], "materials/surfaces/Plaster.json"),
        kit.box("EntryFloor", [0, -0.1, ENTRY / 2], [2 * HALF_WIDTH, 0.2, ENTRY], "materials/surfaces/Concrete.json"),
        kit.box("EntryLeft", [-HALF_WIDTH - 0.1, HEIGHT / 2, ENTRY / 2], [0.2, HEIGHT, ENTRY], "materials/surfaces/Plaster.json"),
        kit.box("EntryRight", [HALF_WIDTH + 0.1, HEIGHT / 2, ENTRY / 2], [0.2, HEIGHT, ENTRY], "materials/surfaces/Plaster.json"),
        kit.box("EndFloor", [0, -0.1, length - 0.75], [2 * HALF_WIDTH, 0.2, 1.5], "materials/surfaces/Concrete.json"),
    ]
    # Past the last bay of each side a plain wall, and a floor up to the end strip, close the hall.
    for side, bays, where in ((-1, (len(names) + 1) // 2, "Left"), (1, len(names) // 2, "Right")):
        start = ENTRY + BAY * bays
        shell.append(kit.box(f"EndWall{where}", [side * (HALF_WIDTH + 0.1), HEIGHT / 2, (start + length) / 2],
                             [0.2, HEIGHT, length - start], "materials/surfaces/Plaster.json"))
        if start < length - 1.5:
            shell.append(kit.box(f"EndFloor{where}", [side * HALF_WIDTH / 2, -0.1, (start + length - 1.5) / 2],
                                 [HALF_WIDTH, 0.2, length - 1.5 - start], "materials/surfaces/Concrete.json"))
    kit.write_scene("Surfaces", [
        kit.management(-1, loadable=False),
        kit.environment([0.2, 0.19, 0.18, 1]),
        kit.group("Hall", shell + list(walls) + list(floors)),
        kit.sound("Ambience", "sounds/ambience/house.ogg", volume=0.4, play=True),
        kit.group("Lamps", list(lamps) + [kit.light("EndLamp", [0, 2.4, length - 1], LAMP, intensity=1.0, range_=5)]),
        {"name": "Labels", "children": list(labels)},
        kit.player([0, kit.PLAYER_HEIGHT, 0.6]),
    ])


if __name__ == "__main__":
    main()
