#!/usr/bin/env python3
"""Writes the end scenes: content/scenes/Level_End_Death.json ("You died": a dark, drowned crypt)
and content/scenes/Level_End_FullGame.json ("The end": the garden at dawn).

Both offer their choices as lit archways that the player walks into, so every control mode can take
them: continue the save slot (stage 101, on the left), the main menu (102, on the right), the
headset's main menu (103, further left) and, at the story's end, a walk in the wood again (104,
further right). The player starts facing them; the continue arch is the nearest.

    python3 tools/levels/level_end.py [CONTENT_DIR]     (default: content)
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402

# The choices: (name, the label over the arch, the stage it starts, where the arch stands).
CONTINUE = ("Continue", "Continue", 101, (-1.8, 2.6))
MAIN_MENU = ("ToMainMenu", "Main menu", 102, (1.8, 2.6))
HEADSET_MENU = ("ToHeadsetMenu", "Headset menu", 103, (-4.6, 1.2))
WOOD_AGAIN = ("WalkInTheWood", "Walk in the wood again", 104, (4.6, 1.2))

MATERIALS = {
    "DawnSky": {"_Color": [0.8, 0.6, 0.52], "_EmissionColor": [0.66, 0.5, 0.44]},
    "DawnZenith": {"_Color": [0.55, 0.62, 0.78], "_EmissionColor": [0.45, 0.52, 0.68]},
    "Leaves": {"_Color": [0.16, 0.27, 0.14], "_Glossiness": 0.1},
    "Blossom": {"_Color": [0.85, 0.7, 0.75], "_Glossiness": 0.2},
    "DarkWater": {"_Color": [0.02, 0.03, 0.04], "_Glossiness": 0.9},
}
STONE, GRASS, BARK, PLANKS = ("materials/surfaces/Stone.json", "materials/surfaces/Grass.json",
                              "materials/surfaces/Bark.json", "materials/surfaces/Planks.json")
GATE = "materials/Gate.json"


def mat(name):
    return f"materials/ends/{name}.json"


def sphere(name, position, scale, material):
    return {"name": name, "static": True, "position": list(position), "scale": list(scale),
            "components": [kit.part("MeshRenderer", {"primitive": "Sphere", "material": material})]}


def cylinder(name, position, diameter, height, material):
    x, y, z = position
    return {"name": name, "static": True, "position": [x, y + height / 2, z], "scale": [diameter, height / 2, diameter],
            "components": [kit.part("MeshRenderer", {"primitive": "Cylinder", "material": material}), kit.part("BoxCollider")]}


def label(name, text, position, size=0.05, color=(0.95, 0.9, 0.8, 1)):
    return {"name": name, "position": list(position), "components": [
        kit.part("Text3D", {"text": text, "characterSize": size, "fontSize": 48, "color": list(color)})]}


def arch(choice, material, light_color, text_color):
    """An archway over a glowing plate; walking in starts the choice's stage."""
    name, text, stage, (x, z) = choice
    children = [
        kit.box("PillarLeft", [-0.85, 1.2, 0], [0.25, 2.4, 0.25], material),
        kit.box("PillarRight", [0.85, 1.2, 0], [0.25, 2.4, 0.25], material),
        kit.box("Lintel", [0, 2.5, 0], [2.0, 0.25, 0.35], material),
        kit.box("Plate", [0, 0.02, 0], [1.4, 0.04, 1.4], GATE, collider=False),
        label("Label", text, [0, 2.95, -0.2], color=text_color),
        kit.light("Glow", [0, 1.8, -0.6], light_color, 1.2, 4),
        kit.trigger(name, [0, 1, 0], [1.4, 2, 1.4], [kit.part("Eventer", {"_Action": [kit.go_to_stage(stage)]})]),
    ]
    yaw = math.degrees(math.atan2(-x, -(z + 2))) + 180  # the arch faces the player's start
    return {"name": name + "Arch", "position": [x, 0, z], "rotation": [0, yaw if abs(x) > 3 else 0, 0], "children": children}


def common(title, ambient, fog, music, ambience_clip, text_color):
    return [
        kit.management(-1, loadable=False),
        kit.environment(ambient, 1.0, fog=fog),
        kit.sound("Music1", music, volume=0.5),
        kit.sound("Ambience", ambience_clip, volume=0.55, play=True),
        kit.group("Objects", [], static=False, tag="Objects"),
        label("Title", title, [0, 3.6, 3.4], size=0.1, color=text_color),
    ]


def death_scene():
    """A drowned crypt: a causeway of flagstones over black water between leaning columns, the
    arches at its end lit cold; everything else falls away into the dark."""
    rng = random.Random(101)
    stone = STONE
    parts = [kit.slab("Causeway", -6, -4, 6, 4.5, 0, stone, thickness=0.4),
             kit.box("Water", [0, -0.5, 0], [60, 0.2, 60], mat("DarkWater"), collider=False)]
    # The edges keep the player on the causeway.
    parts += [kit.box(f"Edge{k}", p, s, stone) for k, (p, s) in enumerate([
        ([-6.1, 0.25, 0.25], [0.2, 0.5, 8.5]), ([6.1, 0.25, 0.25], [0.2, 0.5, 8.5]),
        ([0, 0.25, -4.1], [12.4, 0.5, 0.2]), ([0, 0.25, 4.6], [12.4, 0.5, 0.2])])]
    for k in range(10):
        side = -1 if k % 2 == 0 else 1
        x, z = side * rng.uniform(7.5, 12), rng.uniform(-6, 14)
        column = kit.box(f"Column{k + 1}", [x, 2.5, z], [0.7, 6.5, 0.7], stone, collider=False)
        column["rotation"] = [rng.uniform(-6, 6), rng.uniform(0, 90), rng.uniform(-6, 6)]
        parts.append(column)
    pale = (0.95, 0.9, 0.8, 1)
    arches = [arch(c, stone, (0.6, 0.7, 0.95), pale) for c in (CONTINUE, MAIN_MENU, HEADSET_MENU)]
    lights = {"name": "Lights", "children": [
        kit.light("Moon", [0, 7, -3], (0.45, 0.52, 0.7), 1.0, 16),
        {"name": "Candle", "position": [0, 0.9, 4.2], "components": [
            kit.part("Light", {"type": "Point", "color": [1, 0.6, 0.3], "intensity": 0.8, "range": 4}), kit.part("Candle")]}]}
    altar = [kit.box("Altar", [0, 0.45, 4.2], [1.2, 0.9, 0.6], stone),
             {"name": "Wax", "position": [0, 1.0, 4.2], "scale": [0.08, 0.1, 0.08],
              "components": [kit.part("MeshRenderer", {"primitive": "Cylinder", "material": "materials/Wax.json"})]}]
    return common("You died", [0.14, 0.15, 0.2], ([0.03, 0.035, 0.05], 0.06), "sounds/music/end.ogg",
                  "sounds/ambience/end.ogg", pale) + [
        kit.group("Crypt", parts + altar), lights, *arches, kit.player([0, kit.PLAYER_HEIGHT, -2])]


def tree(name, x, z, rng):
    height = rng.uniform(2.6, 3.6)
    crown = rng.uniform(2.2, 3.0)
    return kit.group(name, [cylinder("Trunk", [x, 0, z], 0.35, height, BARK),
                            sphere("Crown", [x, height + crown * 0.3, z], [crown, crown * 0.8, crown], mat("Leaves"))])


def garden_scene():
    """The garden at dawn: lawn and a gravel walk, hedges and a low wall, trees, a bench and
    blossom, under a pale sky that the low sun warms; the arches stand at the walk's end."""
    rng = random.Random(104)
    parts = [kit.slab("Lawn", -14, -10, 14, 14, 0, GRASS, thickness=0.4),
             kit.slab("Walk", -1.2, -4, 1.2, 1.6, 0.02, STONE, thickness=0.1)]
    parts += [kit.box(f"Hedge{k}", p, s, mat("Leaves")) for k, (p, s) in enumerate([
        ([-7.2, 0.6, 2], [0.9, 1.2, 12]), ([7.2, 0.6, 2], [0.9, 1.2, 12]), ([0, 0.6, -4.6], [15.3, 1.2, 0.9])])]
    parts.append(kit.box("Wall", [0, 0.7, 7.6], [15.3, 1.4, 0.5], STONE))
    parts += [tree(f"Tree{k + 1}", x, z, rng) for k, (x, z) in enumerate([(-5.5, 5.5), (5.2, 6.0), (-10, 9), (10, 10)])]
    # An old yew at the walk's end, dark against the dawn, where the eye rests between the arches.
    parts += [cylinder("YewTrunk", [0, 0, 6.4], 0.5, 1.2, BARK),
              sphere("Yew", [0, 2.3, 6.4], [2.6, 3.0, 2.6], mat("Leaves"))]
    parts += [kit.box("BenchSeat", [-3.6, 0.45, -1.6], [1.6, 0.08, 0.5], PLANKS),
              kit.box("BenchBack", [-3.6, 0.8, -1.85], [1.6, 0.5, 0.06], PLANKS),
              kit.box("BenchLegs", [-3.6, 0.22, -1.6], [1.4, 0.42, 0.4], PLANKS)]
    for k in range(14):
        x, z = rng.uniform(-6.2, 6.2), rng.uniform(-3.8, 6.8)
        if abs(x) < 2.2 or any(abs(x - cx) < 1.2 and abs(z - cz) < 1.2 for _, _, _, (cx, cz) in (CONTINUE, MAIN_MENU, HEADSET_MENU, WOOD_AGAIN)):
            continue
        parts.append(sphere(f"Blossom{k + 1}", [x, 0.2, z], [0.35, 0.3, 0.35], mat("Blossom")))
    # The sky: walls and a ceiling far off, glowing with the dawn; the fog melts them together.
    sky = [kit.box(f"Sky{k}", p, s, mat("DawnSky"), collider=False) for k, (p, s) in enumerate([
        ([0, 12, 45], [100, 40, 1]), ([0, 12, -45], [100, 40, 1]), ([45, 12, 0], [1, 40, 100]), ([-45, 12, 0], [1, 40, 100])])]
    sky.append(kit.box("Zenith", [0, 32, 0], [100, 1, 100], mat("DawnZenith"), collider=False))
    ink = (0.22, 0.14, 0.1, 1)
    arches = [arch(c, STONE, (1, 0.85, 0.65), ink) for c in (CONTINUE, MAIN_MENU, HEADSET_MENU, WOOD_AGAIN)]
    sun = {"name": "Sun", "rotation": [12, -35, 0], "components": [kit.part("Light", {
        "type": "Directional", "color": [1, 0.78, 0.6], "intensity": 1.1})]}
    return common("The end", [0.42, 0.38, 0.4], ([0.74, 0.62, 0.57], 0.03), "sounds/music/end.ogg",
                  "sounds/ambience/end.ogg", ink) + [
        kit.group("Garden", parts + sky), {"name": "Lights", "children": [sun]}, *arches,
        kit.player([0, kit.PLAYER_HEIGHT + 0.02, -2])]


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    kit.write_materials(content, "ends", MATERIALS)
    kit.write_scene("Level_End_Death", death_scene(), content)
    kit.write_scene("Level_End_FullGame", garden_scene(), content)


if __name__ == "__main__":
    main()
