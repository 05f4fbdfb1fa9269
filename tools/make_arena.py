#!/usr/bin/env python3
"""Writes the test level "Arena": a 40 x 24 m hall of three rooms for the ghost and the walking
enemies (larger than one navigation tile, so its mesh is built in tiles).

West room: the player's start, the pistol on a shelf ahead, ammunition on a table, an enemy
lurking by the door, the respawn point, a
painting that frightens when looked at, and a corner that teleports the player into the middle.
Middle room: pillars that break the ghost's sight, the ghost's wander points, a waiting enemy.
East room: the enemies' posts. Hinged doors close the doorways between the rooms; the enemies open
them on their way. The ghost wakes as the level begins (a trigger around the start).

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
    # Not static: a shelf overhead must not cut a hole into the walkable floor below it.
    parts.append(box("Shelf", [-13.4, 1.57, 0], [0.4, 0.06, 0.6], "materials/Crate.json", static=False))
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


PLAYER_WEAPON = "Player/Head/Eyes/Camera/Weapon"


def part(kind, fields=None):
    return {"type": kind, "fields": fields or {}}


def door(name, x, door_z):
    """A hinged door filling a doorway of a partition at x; it turns about its hinge at the north post."""
    width = DOOR_WIDTH
    return {"name": name, "position": [x, 0, door_z + width / 2], "rotation": [0, 90, 0], "components": [
        part("PhysicsBody", {"isKinematic": True}),
        part("BoxCollider", {"isTrigger": True, "center": [width / 2, 1.2, 0], "size": [width, 2.4, 1.0]}),
        part("AudioSource", {"playOnAwake": False, "spatialBlend": 1}),
        part("Interactable", {"_Name": "Door"}),
        part("objDoor", {"speed": 5})],
        "children": [{"name": "Panel", "position": [width / 2, 1.2, 0], "scale": [width - 0.05, 2.38, 0.07],
                      "components": [part("MeshRenderer", {"primitive": "Box", "material": "materials/Crate.json"}), part("BoxCollider")]}]}


def enemy(name, position, yaw):
    return {"name": name, "template": "templates/Enemy", "position": position, "rotation": [0, yaw, 0]}


def pickups():
    # On a wall shelf at eye height straight ahead of the start, so a look picks it up.
    pistol = {"name": "Pistol", "position": [-13.4, 1.66, 0], "rotation": [0, 80, 0], "scale": [0.07, 0.12, 0.24], "components": [
        part("MeshRenderer", {"primitive": "Box", "material": "materials/Metal.json"}), part("BoxCollider"),
        part("PhysicsBody", {"mass": 1}),
        # Its cartridges come with the first take.
        part("objAmmo", {"_AmmunitionAmount": 8}),
        part("Interactable", {"_Name": "Pistol", "actionEvent": [
            {"target": PLAYER_WEAPON, "type": "Gun", "method": "Activate"},
            {"target": PLAYER_WEAPON, "type": "Gun", "method": "AddAmmoFromBox", "arg": "Objects/Pistol"}]}),
        part("objItemHands", {"_HandPosition": [0, 0, 0], "_HandRotation": [0, 90, 0]})]}
    box = {"name": "AmmoBox", "position": [-13.6, 0.9, 4], "scale": [0.3, 0.2, 0.2], "components": [
        part("MeshRenderer", {"primitive": "Box", "material": "materials/Crate.json"}), part("BoxCollider"),
        part("objAmmo", {"_AmmunitionAmount": 8}),
        part("Interactable", {"_Name": "Ammunition", "_DestroyAfter": True, "actionEvent": [
            {"target": PLAYER_WEAPON, "type": "Gun", "method": "AddAmmoFromBox", "arg": "Objects/AmmoBox"}]})],
        "children": [{"name": "Count", "position": [0, 0, -0.51], "rotation": [0, 180, 0],
                      "components": [part("Text3D", {"text": "8", "characterSize": 0.4, "fontSize": 48, "color": [0.95, 0.9, 0.7, 1]})]}]}
    return [pistol, box]


def objects():
    return {"name": "Objects", "tag": "Objects", "children": [
        door("WestDoor", WEST_WALL_X, 0.0), door("EastDoor", EAST_WALL_X, 3.0),
        enemy("Lurker", [-9.5, 0, 0], 270), enemy("Guard", [4.5, 0, -6], 270), enemy("Brute", [13, 0, -4], 270), enemy("Sentry", [15, 0, 6], 270),
        *pickups()]}


def trigger(name, position, size, parts, children=None, sensor=True):
    components = [part("BoxCollider", {"isTrigger": True, "size": size}), *parts]
    if sensor:
        components.append(part("EventerCollision"))
    return {"name": name, "layer": "Ignore Raycast", "position": position, "components": components, "children": children or []}


def triggers():
    # As the level begins the ghost wakes and the door to the middle room swings open.
    wake = trigger("WakeGhost", [-15, 1, 0], [3, 2, 3], [part("Eventer", {"_Action": [
        {"target": "Management", "type": "Stages", "method": "InitGhost"}]}),
        part("Event_Door", {"_Door": "Objects/WestDoor", "_Open": True})])
    corner = trigger("CornerVision", [-15, 1, 9.5], [3, 2, 2], [part("Eventer"), part("Event_Teleport", {"_Target": "TeleportTarget"})])
    painting = {"name": "Painting", "tag": "EventRaycast", "position": [-12, 1.7, 11.85], "scale": [1.4, 1.0, 0.06], "components": [
        part("MeshRenderer", {"primitive": "Box", "material": "materials/Painting.json"}), part("BoxCollider"), part("EventerRaycast")]}
    look = trigger("PaintingScare", [-12, 1, 9], [0.1, 0.1, 0.1], [
        part("AudioSource", {"playOnAwake": False}), part("Eventer"),
        part("Event_Audio", {"_Clip": "sounds/ghost_view_2.wav"}),
        part("Event_JumpScare", {"_TargetObject": "JumpScare", "_delay": 0.1, "_time": 0.8})], [painting], sensor=False)
    return [wake, corner, look,
            {"name": "TeleportTarget", "position": [-4.5, 0.98, -2]},
            {"name": "FloorSafety", "layer": "Ignore Raycast", "position": [0, -4, 0],
             "components": [part("BoxCollider", {"isTrigger": True, "size": [WIDTH, 2, DEPTH]}), part("GlitchCheck")]}]


def jump_scare():
    return {"name": "JumpScare", "components": [part("Canvas", {"mode": "ScreenSpace", "referenceHeight": 720, "sortOrder": 30})],
            "children": [{"name": "Face", "components": [part("Picture", {"texture": "textures/jumpscare.png", "size": [1500, 1500],
                                                                           "raycastTarget": False})]}]}


def scene():
    return {"objects": [
        {"name": "Management", "tag": "Management", "components": [{"type": "Management", "fields": {"Stage": -1}}, {"type": "Stages"}]},
        {"name": "Environment", "components": [{"type": "Environment", "fields": {"ambientLight": [0.16, 0.16, 0.2], "ambientIntensity": 1}}]},
        shell(),
        lights(),
        {"name": "RespawnPosition", "tag": "RespawnPosition", "position": [-17, 0.98, -9]},
        *ghost(),
        objects(),
        *triggers(),
        jump_scare(),
        # The stage director plays it when the player dies.
        {"name": "Losing", "components": [part("AudioSource", {"clip": "sounds/ghost_end.wav", "playOnAwake": False})]},
        {"name": "Player", "template": "templates/Player", "position": [-15, 0.98, 0], "rotation": [0, 90, 0]},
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
