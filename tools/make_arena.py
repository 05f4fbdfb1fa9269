#!/usr/bin/env python3
"""Writes the test level "Arena": a 40 x 24 m hall of three rooms for the ghost and the walking
enemies (larger than one navigation tile, so its mesh is built in tiles).

West room: the player's start, the respawn point, the pistol and ammunition on a table.
Middle room: pillars that break the ghost's sight, the ghost's wander points.
East room: the enemies' posts. Doorways join the rooms.

    python3 tools/make_arena.py [CONTENT_DIR]     (default: content)
"""
import json
import os
import sys

WIDTH, DEPTH, HEIGHT = 40.0, 24.0, 3.6
WEST_WALL_X, EAST_WALL_X = -6.0, 6.0
DOOR_WIDTH = 1.6


def box(name, position, scale, material, static=True, layer=None):
    o = {"name": name, "static": static, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": {"primitive": "Box", "material": material}},
                        {"type": "BoxCollider"}]}
    if layer:
        o["layer"] = layer
    return o


def partition(name, x, door_z):
    """A wall across the hall at x with a doorway centred at door_z (and a lintel over it)."""
    half = DEPTH / 2
    low, high = door_z - DOOR_WIDTH / 2, door_z + DOOR_WIDTH / 2
    return [
        box(f"{name}South", [x, HEIGHT / 2, (-half + low) / 2], [0.3, HEIGHT, low + half], "materials/Wall.json"),
        box(f"{name}North", [x, HEIGHT / 2, (high + half) / 2], [0.3, HEIGHT, half - high], "materials/Wall.json"),
        box(f"{name}Lintel", [x, 2.4 + (HEIGHT - 2.4) / 2, door_z], [0.3, HEIGHT - 2.4, DOOR_WIDTH], "materials/Wall.json"),
    ]


def shell():
    half_w, half_d = WIDTH / 2, DEPTH / 2
    parts = [
        box("Floor", [0, -0.25, 0], [WIDTH, 0.5, DEPTH], "materials/Floor.json"),
        box("Ceiling", [0, HEIGHT + 0.1, 0], [WIDTH + 0.4, 0.2, DEPTH + 0.4], "materials/Ceiling.json"),
        box("WallSouth", [0, HEIGHT / 2, -half_d - 0.1], [WIDTH + 0.4, HEIGHT, 0.2], "materials/Wall.json"),
        box("WallNorth", [0, HEIGHT / 2, half_d + 0.1], [WIDTH + 0.4, HEIGHT, 0.2], "materials/Wall.json"),
        box("WallWest", [-half_w - 0.1, HEIGHT / 2, 0], [0.2, HEIGHT, DEPTH], "materials/Wall.json"),
        box("WallEast", [half_w + 0.1, HEIGHT / 2, 0], [0.2, HEIGHT, DEPTH], "materials/Wall.json"),
    ]
    parts += partition("InnerWest", WEST_WALL_X, 0.0)
    parts += partition("InnerEast", EAST_WALL_X, 3.0)
    for k, (x, z) in enumerate(((-2, -4), (2, 4), (-2, 6), (2, -7)), start=1):
        parts.append(box(f"Pillar{k}", [x, HEIGHT / 2, z], [0.8, HEIGHT, 0.8], "materials/Stone.json"))
    parts.append(box("Table", [-14, 0.4, 4], [1.6, 0.8, 0.8], "materials/Crate.json"))
    return {"name": "Hall", "static": True, "children": parts}


def lights():
    spots = [("WestLight", [-13, 3.2, 0], [1, 0.85, 0.65], 1.5, 12), ("MiddleLight", [0, 3.2, 0], [0.7, 0.75, 1], 1.0, 12),
             ("EastLight", [13, 3.2, 0], [1, 0.7, 0.55], 1.4, 12)]
    return {"name": "Lights", "children": [
        {"name": n, "position": p, "components": [{"type": "Light", "fields": {"type": "Point", "color": c, "intensity": i, "range": r}}]}
        for n, p, c, i, r in spots]}


def ghost():
    points = [(-3, -9), (3, 9), (0, 0), (4, -3), (-4, 3), (15, -8)]
    return [
        {"name": "Ghost", "template": "templates/Ghost", "position": [3, 0.5, 9]},
        {"name": "GhostPositions", "tag": "GhostPositions", "children": [
            {"name": f"Point{k}", "position": [x, 0, z]} for k, (x, z) in enumerate(points, start=1)]},
    ]


def scene():
    return {"objects": [
        {"name": "Management", "tag": "Management", "components": [{"type": "Management", "fields": {"Stage": -1}}, {"type": "Stages"}]},
        {"name": "Environment", "components": [{"type": "Environment", "fields": {"ambientLight": [0.16, 0.16, 0.2], "ambientIntensity": 1}}]},
        shell(),
        lights(),
        {"name": "RespawnPosition", "tag": "RespawnPosition", "position": [-17, 0.98, -9]},
        *ghost(),
        {"name": "Player", "template": "templates/Player", "position": [-15, 0.98, 0]},
    ]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "content"
    path = os.path.join(root, "scenes", "Arena.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print(path)


if __name__ == "__main__":
    main()
