#!/usr/bin/env python3
"""Writes "Level_2", the first excursion (stage 3): a night wood in fog, a path of oil lanterns
through it to a walled graveyard, the gravedigger's hut by the west wall, and the old chapel at
the back with Mira's locket on its altar. The ghost walks the old graves behind the chapel; as a
branch cracks on the way in, her figure crosses the lantern path ahead, into the trees.

Plan (metres, +z ahead of the player at the start, x to the right):
    z -7..30   the wood: the lantern path along x = 0 between thickets at x = +-10.5
    z 30..68   the graveyard inside a low stone wall, its gate at the end of the path
               hut x -13.6..-8.6, z 33..38 (doorway east); chapel x -4.5..4.5, z 45..59
               (doorway south, altar at the north end); old graves behind it, z 59..68

    python3 tools/levels/level_2.py [CONTENT_DIR]     (default: content)
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import (box, crossing_cue, door, environment, ghost, ghost_crossing, group, jump_scare, key, light,  # noqa: E402
                 management, note, part, player, prop, respawn, say, screen_rain, slab, sound, speech, stage_object, trigger, wall, write_scene)

STAGE = 3
EARTH = "materials/surfaces/Grass.json"
FOLIAGE = "materials/Foliage.json"
PATH = "materials/surfaces/Mud.json"
BARK = "materials/Wood.json"
STONE = "materials/surfaces/Stone.json"
PLANK = "materials/surfaces/Planks.json"
ROOF = "materials/surfaces/Roof.json"
SKY = "materials/NightSky.json"
LANTERN = [1.0, 0.68, 0.38]
MOON = [0.45, 0.52, 0.75]

GRAVE_X, GRAVE_Z0, GRAVE_Z1 = 14.0, 30.0, 68.0
HUT_X0, HUT_X1, HUT_Z0, HUT_Z1, HUT_DOOR_Z = -13.6, -8.6, 33.0, 38.0, 35.5
CHAPEL_X, CHAPEL_Z0, CHAPEL_Z1, CHAPEL_HEIGHT = 4.5, 45.0, 59.0, 5.0
ALTAR_Z = 57.45
# The height of the shelf in the hut; what lies on it lies 0.25 higher.
KEY_SHELF = 1.15
KEY_Z = 36.2


def ground():
    """Earth in tiles (each lit by the lanterns near it), the path and a sky of fog overhead."""
    tiles = [slab(f"WoodGround{k}", -10.7, z0, 10.7, z1, 0, EARTH, thickness=0.5)
             for k, (z0, z1) in enumerate(((-7.7, 6), (6, 18), (18, 30)), start=1)]
    tiles += [slab(f"Graveyard{k}", -GRAVE_X, z0, GRAVE_X, z1, 0, EARTH, thickness=0.5)
              for k, (z0, z1) in enumerate(((30, 44), (44, 58), (58, GRAVE_Z1)), start=1)]
    # The path is a strip of trodden earth just above the ground; the ground carries the walking.
    paths = [box("Path", [0, 0.01, 19], [2.0, 0.02, 52], PATH, collider=False),
             box("HutPath", [(HUT_X1 - 1) / 2, 0.011, HUT_DOOR_Z], [-HUT_X1 - 1, 0.02, 1.4], PATH, collider=False)]
    # Overcast sky and a far ring of it around the place: the fog turns them its own colour, so no
    # view runs out into the black.
    sky = [box("Sky", [0, 30, 25], [92, 0.2, 122], SKY, collider=False),
           box("HorizonNorth", [0, 14, 85], [160, 32, 1], SKY, collider=False),
           box("HorizonSouth", [0, 14, -35], [160, 32, 1], SKY, collider=False),
           box("HorizonWest", [-45, 14, 25], [1, 32, 120], SKY, collider=False),
           box("HorizonEast", [45, 14, 25], [1, 32, 120], SKY, collider=False),
           box("Moor", [0, -0.3, 25], [92, 0.2, 122], EARTH, collider=False)]
    return group("Ground", tiles + paths + sky)


def tree(name, x, z, rng):
    """A pine, or now and then a dead tree, turned and sized at random."""
    kind = "DeadTree" if rng.random() < 0.3 else "PineTree"
    size = rng.uniform(1.0, 1.6)
    return prop(name, f"templates/props/{kind}", (x, 0, z), yaw=rng.uniform(0, 360), scale=(size, size * rng.uniform(1.0, 1.3), size))


def wood():
    """Thickets close the wood on three sides; trees stand between them and the path."""
    rng = random.Random(2)
    trees = []
    for k in range(40):
        side = -1 if k % 2 else 1
        x = side * rng.uniform(3.2, 9.6)
        z = rng.uniform(-7, 28)
        trees.append(tree(f"Tree{k + 1}", x, z, rng))
    trees += [prop(f"Rock{k + 1}", "templates/props/Rock", (x, 0, z), yaw=yaw)
              for k, (x, z, yaw) in enumerate(((-2.6, 3, 30), (3.0, 15.5, 200), (-3.1, 24, 110)))]
    thickets = [box("ThicketWest", [-10.6, 1.5, 11.2], [0.4, 3, 37.6], FOLIAGE),
                box("ThicketEast", [10.6, 1.5, 11.2], [0.4, 3, 37.6], FOLIAGE),
                box("ThicketSouth", [0, 1.5, -7.6], [21.6, 3, 0.4], FOLIAGE)]
    # Bramble mounds along the thickets soften their straight line.
    rng = random.Random(5)
    for k in range(14):
        side = -1 if k % 2 else 1
        size = rng.uniform(1.2, 2.2)
        thickets.append({"name": f"Bramble{k + 1}", "static": True, "position": [side * 10.1, 0.3, -6 + k * 2.5],
                         "scale": [size, size * 0.8, size * 1.4],
                         "components": [part("MeshRenderer", {"primitive": "Sphere", "material": FOLIAGE})]})
    return group("Wood", trees + thickets)


def lantern(name, x, z, animation="Candle"):
    """An oil lantern hanging from its post over the path; its arm reaches toward the middle."""
    side = 1 if x > 0 else -1
    return group(name, [prop("Post", "templates/props/LanternPost", (0, 0, 0)),
                        light("Light", [0, 2.1, -0.42], LANTERN, intensity=1.5, range_=8, behaviour=animation)],
                 position=(x, 0, z), static=True) | {"rotation": [0, 90 * side, 0]}


def lanterns():
    path = [lantern(f"PathLantern{k + 1}", 1.4 if k % 2 else -1.4, z, "HorrorFlicker" if k == 2 else "Candle")
            for k, z in enumerate((-1, 6, 13, 20, 27))]
    yard = [lantern("GateLanternWest", -1.8, 30.6), lantern("GateLanternEast", 1.8, 30.6),
            lantern("YardLantern", 1.4, 39), lantern("HutLantern", HUT_X1 + 0.6, HUT_DOOR_Z + 1.3)]
    return group("Lanterns", path + yard)


def gravestone(name, x, z, rng):
    """A headstone or a cross, leaning a little, over its mound."""
    kind = rng.choices(("Gravestone", "Cross", "OldGravestone", "BrokenGravestone"), weights=(4, 3, 2, 1))[0]
    # Set a little into the earth, so that the lean lifts no corner off the ground.
    stone = prop("Stone", f"templates/props/{kind}", (0, -0.05, 0), yaw=rng.uniform(-10, 10))
    stone["rotation"] = [rng.uniform(-7, 7), stone["rotation"][1], rng.uniform(-5, 5)]
    return group(name, [stone, box("Mound", [0, 0.06, -0.85], [0.7, 0.12, 1.5], PATH, collider=False)], position=(x, 0, z))


def graves():
    rng = random.Random(11)
    stones = []

    def row(label, xs, z):
        for x in xs:
            stones.append(gravestone(f"{label}{len(stones) + 1}", x + rng.uniform(-0.3, 0.3), z + rng.uniform(-0.2, 0.2), rng))

    # The front yard, either side of the path, clear of the hut.
    for z in (32.5, 35.5, 38.5, 41.5):
        row("Grave", (3.2, 5.6, 8.0, 10.4, 12.6), z)
    for z in (40.5, 43.0):
        row("Grave", (-3.2, -5.6, -8.0, -10.4, -12.6), z)
    # The old graves behind the chapel and beside it.
    for z in (61.5, 64.5):
        row("OldGrave", (-12, -9, -6, -3, 3, 6, 9, 12), z)
    for z in (48, 52, 56):
        row("SideGrave", (-11.5, -8.0, 8.0, 11.5), z)
    crypt = group("Crypt", [box("Vault", [0, 1.1, 0], [3, 2.2, 2.4], STONE), box("Lid", [0, 2.3, 0], [3.3, 0.2, 2.7], STONE)],
                  position=(0, 0, 65.8))
    stones += [prop(f"Bush{k + 1}", "templates/props/Bush", (x, 0, z), yaw=rng.uniform(0, 360))
               for k, (x, z) in enumerate(((-13.2, 31.2), (13.1, 31.4), (13.0, 45.5), (-13.1, 67.0), (12.9, 66.8)))]
    stones += [prop("OldTree", "templates/props/DeadTree", (-12.2, 0, 58.5), yaw=40, scale=(1.5, 1.5, 1.5)),
               prop("Bench", "templates/props/Bench", (7.5, 0, 44.5), yaw=180)]
    return group("Graves", stones + [crypt])


def graveyard_wall():
    height = 1.3
    return group("GraveyardWall", [
        *wall("South", "x", -GRAVE_X, GRAVE_X, GRAVE_Z0, STONE, height=height, thickness=0.4, openings=[(0, 2.6)]),
        *wall("North", "x", -GRAVE_X, GRAVE_X, GRAVE_Z1, STONE, height=height, thickness=0.4),
        *wall("West", "z", GRAVE_Z0, GRAVE_Z1, -GRAVE_X, STONE, height=height, thickness=0.4),
        *wall("East", "z", GRAVE_Z0, GRAVE_Z1, GRAVE_X, STONE, height=height, thickness=0.4),
        box("GatePillarWest", [-1.5, 1.1, GRAVE_Z0], [0.6, 2.2, 0.6], STONE),
        box("GatePillarEast", [1.5, 1.1, GRAVE_Z0], [0.6, 2.2, 0.6], STONE)])


def hut():
    """The gravedigger's one room of planks: his table, his bunk, his tools."""
    h = 2.6
    walls = [*wall("HutSouth", "x", HUT_X0, HUT_X1, HUT_Z0, PLANK, height=h, thickness=0.15),
             *wall("HutNorth", "x", HUT_X0, HUT_X1, HUT_Z1, PLANK, height=h, thickness=0.15),
             *wall("HutWest", "z", HUT_Z0, HUT_Z1, HUT_X0, PLANK, height=h, thickness=0.15),
             *wall("HutEast", "z", HUT_Z0, HUT_Z1, HUT_X1, PLANK, height=h, thickness=0.15,
                   openings=[(HUT_DOOR_Z, 1.2), (HUT_Z0 + 0.9, 0.7, 1.1, 1.8)]),
             box("HutRoof", [(HUT_X0 + HUT_X1) / 2, h + 0.08, (HUT_Z0 + HUT_Z1) / 2], [5.6, 0.16, 5.6], ROOF),
             slab("HutCeiling", HUT_X0, HUT_Z0, HUT_X1, HUT_Z1, h, PLANK, thickness=0.02),
             slab("HutFloor", HUT_X0, HUT_Z0, HUT_X1, HUT_Z1, 0.03, "materials/surfaces/WoodFloor.json", thickness=0.03)]
    furniture = [prop("Table", "templates/props/Table", (-10.6, 0, 37.45)),
                 prop("Chair", "templates/props/Chair", (-10.6, 0, 36.75), yaw=170),
                 prop("Bunk", "templates/props/Bed", (-12.5, 0, 34.2), yaw=90),
                 prop("Barrel", "templates/props/Barrel", (-13.05, 0, 37.4)),
                 box("Shovel", [-9.0, 0.8, 33.5], [0.05, 1.6, 0.05], BARK, collider=False, rotation=[0, 0, 12]),
                 box("Blade", [-8.85, 0.12, 33.5], [0.25, 0.3, 0.03], "materials/Metal.json", collider=False),
                 # The key board; not static, so the floor under it stays walkable.
                 {**prop("KeyShelf", "templates/props/Shelf", (HUT_X0 + 0.08, KEY_SHELF, KEY_Z), yaw=-90), "static": False}]
    return group("Hut", walls + furniture)


def chapel():
    """Stone walls with tall windows, pews either side of the aisle, the altar at the north end."""
    x0, x1, z0, z1, h = -CHAPEL_X, CHAPEL_X, CHAPEL_Z0, CHAPEL_Z1, CHAPEL_HEIGHT
    windows = [(z, 0.9, 1.8, 3.8) for z in (48.5, 52.0, 55.5)]
    parts = [*wall("ChapelFront", "x", x0, x1, z0, STONE, height=h, thickness=0.4, openings=[(0, 1.6)]),
             *wall("ChapelBack", "x", x0, x1, z1, STONE, height=h, thickness=0.4),
             *wall("ChapelWest", "z", z0, z1, x0, STONE, height=h, thickness=0.4, openings=windows),
             *wall("ChapelEast", "z", z0, z1, x1, STONE, height=h, thickness=0.4, openings=windows),
             slab("ChapelFloor", x0, z0, x1, z1, 0.02, "materials/surfaces/WoodFloor.json", thickness=0.1),
             slab("ChapelCeiling", x0, z0, x1, z1, h + 0.15, PLANK, thickness=0.15)]
    # A pitched roof of two planes over the ceiling; its ridge runs along the nave.
    pitch = 32
    half = CHAPEL_X + 0.5
    slope = half / math.cos(math.radians(pitch))
    for side in (-1, 1):
        parts.append(box(f"Roof{'West' if side < 0 else 'East'}", [side * half / 2, h + 0.3 + half * math.tan(math.radians(pitch)) / 2, (z0 + z1) / 2],
                         [slope, 0.2, z1 - z0 + 1], ROOF, collider=False, rotation=[0, 0, -side * pitch]))
    # Stepped gables close the ends under the roof.
    rise = half * math.tan(math.radians(pitch))
    for end, z in (("Front", z0), ("Back", z1)):
        for k in range(3):
            width = 2 * CHAPEL_X * (3 - k) / 3
            parts.append(box(f"Gable{end}{k + 1}", [0, h + rise * (k + 0.5) / 3, z], [width, rise / 3 + 0.02, 0.4], STONE, collider=False))
    parts.append(box("Belfry", [0, h + 3.2, z0 + 1.0], [1.4, 2.6, 1.4], STONE, collider=False))
    # The pews face the altar: their backs toward the door.
    for k, z in enumerate((47.8, 49.2, 50.6, 52.0, 53.4)):
        for side in (-1, 1):
            parts.append(prop(f"Pew{k + 1}{'West' if side < 0 else 'East'}", "templates/props/Pew", (side * 2.3, 0.02, z), yaw=180))
    parts += [box("AltarStep", [0, 0.09, 57.6], [4.0, 0.18, 2.4], STONE),
              prop("Altar", "templates/props/Altar", (0, 0.18, ALTAR_Z + 0.35)),
              prop("Cross", "templates/props/Cross", (0, 0.18, z1 - 0.45), scale=(1.6, 1.6, 1.6))]
    return group("Chapel", parts)


def lights():
    moon = {"name": "Moon", "rotation": [38, 160, 0], "components": [
        part("Light", {"type": "Directional", "color": MOON, "intensity": 0.35})]}
    return group("Lights", [
        moon,
        light("AltarLight", [0, 2.0, ALTAR_Z - 1.2], [1, 0.7, 0.4], intensity=1.6, range_=9, behaviour="Candle"),
        light("NaveMoonlight", [0, 3.6, 51], MOON, intensity=0.8, range_=9),
        light("ChapelDoorLamp", [0, 2.7, CHAPEL_Z0 - 0.5], LANTERN, intensity=1.2, range_=7, behaviour="Torch"),
        light("HutLamp", [-11.2, 2.1, 36.0], [1, 0.66, 0.35], intensity=1.7, range_=6, behaviour="Candle"),
        light("OldGravesGlow", [0, 2.5, 62.5], [0.55, 0.62, 0.85], intensity=0.9, range_=12),
        # Far behind the trees the storm that brings the rain.
        {**light("DistantStorm", [0, 25, 90], [0.7, 0.75, 0.95], intensity=0.7, kind="Directional",
                 behaviour=("Thunder", {"timeBetween": 23, "sound": "sounds/thunder.wav"})), "rotation": [30, 180, 0]}],
        static=False)


def ghost_and_respawn():
    # The ghost's walk stays among the old graves behind the chapel, out of sight of the path.
    points = [(-11, 0, 63), (-4.5, 0, 63), (4.5, 0, 63), (11, 0, 63), (-7.5, 0, 66.5), (7.5, 0, 66.5)]
    return [respawn([0, 0.98, -4]), *ghost([11, 0, 63], points)]


NOTICE = """PARISH OF GLOAM

The chapel is locked
from dusk to dawn.

The key is kept by
the gravedigger, in his
hut by the west wall."""


def objects():
    chapel_door = door("ChapelDoor", [-0.8, 0, CHAPEL_Z0 - 0.02], width=1.6, label="Chapel door", item="Chapel key")
    hut_door = door("HutDoor", [HUT_X1, 0, HUT_DOOR_Z + 0.6], yaw=90, width=1.2, label="Hut door")
    # Taking the key slams the hut door behind the player.
    chapel_key = key("Chapel key", [HUT_X0 + 0.2, KEY_SHELF + 0.26, KEY_Z], yaw=90)
    chapel_key["components"] = [part("Interactable", {"actionEvent": [say("The chapel key. Behind me the door slams.")]}),
                                part("Event_Door", {"_Door": "Objects/HutDoor"})]
    notice = note("Notice", [2.6, 1.45, 31.45], NOTICE, label="Parish notice")
    notice["rotation"] = [0, 0, 0]
    locket = stage_object("Locket", [0, 1.14, ALTAR_Z], "Mira's locket", yaw=15)
    locket.update({"scale": [0.1, 0.025, 0.12]})
    # Taken once: it fades from the altar.
    locket["components"][0]["fields"]["_DestroyAfter"] = True
    locket["components"] += [part("MeshRenderer", {"primitive": "Box", "material": "materials/Brass.json"}),
                             # Easier to find with the eyes than the small thing itself.
                             part("BoxCollider", {"size": [2.4, 5, 2.2]})]
    return group("Objects", [chapel_door, hut_door, chapel_key, notice, locket], static=False, tag="Objects")


def scares():
    """A lantern that fails as the player passes it; something in the trees; a face at the altar."""
    start = speech("Arrival", [0, 1, -4], [3, 2, 3], "Mira's locket is in the old chapel. The lanterns lead there.", STAGE)
    crack = trigger("BranchCrack", [0, 1, 12], [4, 2, 1.5], [
        part("AudioSource", {"playOnAwake": False, "spatialBlend": 0}),
        part("Eventer", {"atStage": STAGE, "_Action": [say("Something moves between the trees.")]}),
        part("Event_Audio", {"_Clip": "sounds/creak.wav", "_Volume": 0.9}), crossing_cue("GhostCrossing")])
    # What moves: she crosses the lantern path ahead, from the trees into the east thicket.
    crossing = ghost_crossing("GhostCrossing", (-6.0, 0, 25.0), (10.9, 0, 25.0))
    gate = speech("GateLine", [0, 1, 31.5], [2.6, 2, 1.5], "The graveyard. The chapel is at the back, a notice by the gate.", STAGE)
    board = group("NoticeBoard", [box("Board", [2.6, 1.45, 31.5], [0.7, 0.55, 0.04], PLANK),
                                  box("BoardPost", [2.6, 0.6, 31.53], [0.08, 1.2, 0.08], BARK)])
    altar = trigger("AltarScare", [0, 1, 55.2], [3, 2, 1.0], [
        part("AudioSource", {"playOnAwake": False, "spatialBlend": 0}),
        part("Eventer", {"atStage": STAGE, "_Action": [say("Her locket. Mother said Mira never took it off.")]}),
        part("Event_Audio", {"_Clip": "sounds/ghost_view_3.wav", "_Volume": 0.8}),
        part("Event_JumpScare", {"_TargetObject": "JumpScare", "_delay": 0.15, "_time": 0.5})])
    safety = {"name": "FloorSafety", "layer": "Ignore Raycast", "position": [0, -4, 30],
              "components": [part("BoxCollider", {"isTrigger": True, "size": [40, 2, 90]}), part("GlitchCheck")]}
    return [start, crack, crossing, gate, board, altar, safety]


def sounds():
    return [sound("Music1", "sounds/music/wood.ogg", volume=0.45),
            sound("Ambience", "sounds/ambience/wood.ogg", volume=0.6, play=True),
            sound("Losing", "sounds/ghost_end.wav", loop=False),
            sound("HutDrip", "sounds/drip.wav", volume=0.5, play=True, position=(-12.5, 1.5, 35), spatial=1),
            sound("ChapelHum", "sounds/hum.wav", volume=0.25, play=True, position=(0, 2, 56), spatial=1)]


def scene():
    return [management(STAGE),
            # Night fog of the marsh: blue-grey, thick enough to hide the wood's edge.
            environment([0.21, 0.22, 0.28], fog=([0.13, 0.14, 0.18], 0.045)),
            ground(), wood(), graveyard_wall(), graves(), hut(), chapel(),
            lanterns(), lights(), *sounds(),
            *ghost_and_respawn(),
            objects(),
            *scares(),
            jump_scare(),
            player([0, 0.98, -5], yaw=0, camera=[screen_rain()])]


if __name__ == "__main__":
    write_scene("Level_2", scene())
