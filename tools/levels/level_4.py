#!/usr/bin/env python3
"""Writes "Level_4", the drowned village (stage 11): a street of cottages under the lake's water at
night, in fog. The only dry way is the raised pavement along the west row of cottages; it leads
north to a small square, the boathouse and, through the boathouse, out along the pier into the
lake. The boathouse gate is locked; its key lies on the table of the first cottage, the keeper's,
with the keeper's log beside it. The stage gate is at the end of the pier. The ghost walks the
drowned pavement across the water: she watches and follows the player along the far edge, and her
figure first walks out of an east cottage over the water towards him.

Plan (x east, z north; the player starts at the south end looking north):

    z 72  pier end (stage gate)          water everywhere else, 0.3 m below the pavement
    z 50  boathouse back opening
    z 42  boathouse front wall with the gate, stone wall to the west
    z 36  the square's south edge
    z  0  cottages: west row x -11..-5 (first cottage z 0..7), east row x 5..11 in the water
    x -5..-2.5 west pavement, x 3..5 the east pavement (the ghost's), water between

    python3 tools/levels/level_4.py [CONTENT_DIR]     (default: content)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import box, group, light, part, slab, wall  # noqa: E402

STAGE = 11
WATER_Y = -0.3
BED_Y = -1.5

STONE = "materials/surfaces/Stone.json"
PLASTER = "materials/surfaces/Plaster.json"
PLANKS = "materials/surfaces/Planks.json"
ROOF = "materials/surfaces/Roof.json"
WATER = "materials/surfaces/Water.json"
BRICK = "materials/surfaces/Brick.json"
FLOORBOARDS = "materials/surfaces/WoodFloor.json"
POSTS = "materials/props/DarkWood.json"
DARK_GLASS = "materials/props/Slate.json"
GLOW = "materials/props/Glow.json"
RIBBON = "materials/props/Fabric.json"
MIST = "materials/NightMist.json"
FOG = [0.13, 0.14, 0.16]

KEY = "Boathouse key"
# Where the street lamps' lanterns hang; each post stands its arm's reach west of its lantern.
LAMPS = [(-4.45, -2.0), (-4.45, 12.0), (-4.45, 25.0), (-7.28, 38.5)]
LANTERN_REACH, LANTERN_HEIGHT = 0.42, 2.1
PIER_END = 71.0


def railing(name, axis, start, end, at, height=1.0, spacing=2.0):
    """Posts and two rails along the water's edge: the pavement ends here (too high to step over,
    too low under the lower rail to crawl through)."""
    count = max(1, int(round((end - start) / spacing)))
    parts = []
    for k in range(count + 1):
        p = start + (end - start) * k / count
        position = [p, height / 2, at] if axis == "x" else [at, height / 2, p]
        parts.append(box(f"{name}Post{k + 1}", position, [0.12, height, 0.12], POSTS))
    for label, y in (("Low", 0.45), ("High", height - 0.05)):
        mid, length = (start + end) / 2, end - start
        position, scale = ([mid, y, at], [length, 0.07, 0.06]) if axis == "x" else ([at, y, mid], [0.06, 0.07, length])
        parts.append(box(f"{name}Rail{label}", position, scale, POSTS))
    return group(name, parts)


def fence(name, axis, start, end, at):
    """Fence sections (2 m each, overlapping a little) along the water's edge: the pavement ends
    here."""
    count = max(1, int((end - start) / 2.0 + 0.999))
    step = (end - start) / count
    parts = []
    for k in range(count):
        p = start + step * (k + 0.5)
        position, yaw = ([p, 0, at], 0) if axis == "x" else ([at, 0, p], 90)
        parts.append(kit.prop(f"{name}{k + 1}", "templates/props/Fence", position, yaw))
    return group(name, parts)


def water():
    """The lake: dark water in 16 m tiles (so each tile is lit by the lamps near it) over a floor
    that catches whatever falls in."""
    tiles = []
    for i, x in enumerate(range(-32, 32, 16)):
        for j, z in enumerate(range(-24, 88, 16)):
            tiles.append(box(f"Water{i}_{j}", [x + 8, WATER_Y - 0.025, z + 8], [16, 0.05, 16], WATER, collider=False))
    # Not static: the lake bed stays out of the navigation mesh.
    return group("Lake", tiles + [box("LakeBed", [0, BED_Y - 0.25, 32], [64, 0.5, 112], None, static=False)])


def roof(name, x0, x1, z0, z1, eaves):
    """A 45 degree gable roof with its ridge along z over walls `eaves` high, and the two gable
    triangles above the end walls, stepped."""
    half = (x1 - x0) / 2
    xc = (x0 + x1) / 2
    slope = half * 2 ** 0.5 + 0.5
    parts = []
    for side, sign in (("West", -1), ("East", 1)):
        parts.append(box(f"{name}Roof{side}", [xc + sign * half / 2, eaves + half / 2 + 0.1, (z0 + z1) / 2],
                         [slope, 0.15, z1 - z0 + 0.6], ROOF, rotation=[0, 0, -45 * sign]))
    steps = 12
    for end, z in (("South", z0 + 0.1), ("North", z1 - 0.1)):
        for k in range(steps):
            rise = half / steps
            parts.append(box(f"{name}Gable{end}{k + 1}", [xc, eaves + rise * (k + 0.5), z],
                             [2 * (half - rise * (k + 0.5)), rise, 0.2], PLASTER, collider=False))
    parts.append(box(f"{name}Chimney", [xc + half / 2, eaves + half + 0.3, z0 + 1.2], [0.6, 1.6, 0.6], BRICK))
    return parts


def windows(name, x, zs, facing, lit=()):
    """Window panes on a front wall at x (facing +1 east or -1 west), lit ones glowing."""
    parts = []
    for k, z in enumerate(zs):
        material = GLOW if k in lit else DARK_GLASS
        parts.append(box(f"{name}Window{k + 1}", [x + facing * 0.11, 1.5, z], [0.04, 0.9, 0.8], material, collider=False))
        parts.append(box(f"{name}Sill{k + 1}", [x + facing * 0.15, 1.02, z], [0.1, 0.06, 1.0], POSTS, collider=False))
    return parts


def closed_cottage(name, x0, x1, z0, z1, front_x, facing, door_z, window_zs, lit=()):
    """A cottage that is shut: four walls, a boarded door and its windows on the street side."""
    parts = [
        box(f"{name}Body", [(x0 + x1) / 2, 1.4 + (-1.5) / 2, (z0 + z1) / 2], [x1 - x0, 2.8 + 1.5, z1 - z0], PLASTER),
        box(f"{name}Door", [front_x + facing * 0.1, 1.0, door_z], [0.06, 2.0, 1.0], "materials/Door.json", collider=False),
    ]
    for k in range(3):
        parts.append(box(f"{name}Board{k + 1}", [front_x + facing * 0.15, 0.6 + 0.55 * k, door_z], [0.04, 0.16, 1.3],
                         PLANKS, collider=False, rotation=[12 * (k - 1), 0, 0]))
    parts += windows(name, front_x, window_zs, facing, lit)
    parts += roof(name, x0, x1, z0, z1, 2.8)
    return group(name, parts)


def keeper_cottage():
    """The first cottage, the boathouse keeper's: open (its door lies torn off inside), one room
    with a bed, a table with the key and the keeper's log, a lantern."""
    x0, x1, z0, z1 = -11.0, -5.0, 0.0, 7.0
    parts = [slab("KeeperFloor", x0, z0, x1, z1, 0.0, FLOORBOARDS, thickness=1.5),
             slab("KeeperCeiling", x0, z0, x1, z1, 3.0, PLANKS)]
    parts += wall("KeeperFront", "z", z0, z1, x1 - 0.1, PLASTER, height=2.8,
                  openings=[(1.6, 1.0, 1.0, 1.9), (3.6, 1.2), (5.6, 1.0, 1.0, 1.9)])
    parts += wall("KeeperBack", "z", z0, z1, x0 + 0.1, PLASTER, height=2.8, openings=[(3.5, 1.0, 1.1, 1.8)])
    parts += wall("KeeperSouth", "x", x0, x1, z0 + 0.1, PLASTER, height=2.8)
    parts += wall("KeeperNorth", "x", x0, x1, z1 - 0.1, PLASTER, height=2.8)
    parts += roof("Keeper", x0, x1, z0, z1, 2.8)
    parts += [
        box("KeeperPaneBack", [x0 + 0.1, 1.45, 3.5], [0.05, 0.7, 1.0], DARK_GLASS, collider=False),
        # The door, torn off its hinges, leans against the wall inside.
        box("TornDoor", [-5.6, 1.0, 6.3], [0.06, 2.0, 1.0], "materials/Door.json", rotation=[0, 0, -12]),
        box("Puddle", [-6.5, 0.005, 3.6], [2.2, 0.01, 1.6], WATER, collider=False),
    ]
    furniture = [
        kit.prop("KeeperTable", "templates/props/Table", [-8.0, 0, 3.6], yaw=90),
        kit.prop("KeeperChair", "templates/props/Chair", [-8.0, 0, 2.4], yaw=180),
        kit.prop("KeeperBed", "templates/props/Bed", [-9.75, 0, 5.8], yaw=90),
        kit.prop("KeeperShelf", "templates/props/Shelf", [-10.8, 1.4, 1.2], yaw=-90),
        kit.prop("KeeperBarrel", "templates/props/Barrel", [-10.4, 0, 0.6]),
        kit.prop("KeeperBoxes", "templates/props/Boxes", [-6.0, 0, 0.7], yaw=180),
    ]
    return group("KeeperCottage", parts + furniture)


def west_row():
    rows = [keeper_cottage()]
    for k, (z0, z1) in enumerate(((9.0, 16.0), (18.0, 25.0), (27.0, 34.0)), start=2):
        rows.append(closed_cottage(f"Cottage{k}", -11.0, -5.0, z0, z1, -5.0, 1, (z0 + z1) / 2,
                                   [z0 + 1.5, z1 - 1.5]))
    # Fences close the alleys between the cottages.
    for k, (z0, z1) in enumerate(((7.0, 9.0), (16.0, 18.0), (25.0, 27.0), (34.0, 36.0)), start=1):
        rows.append(box(f"AlleyFence{k}", [-5.1, 1.0, (z0 + z1) / 2], [0.1, 2.0, z1 - z0], PLANKS))
    return rows


def east_row():
    rows = []
    for k, (z0, z1) in enumerate(((2.0, 9.0), (11.0, 18.0), (20.0, 28.0)), start=1):
        rows.append(closed_cottage(f"EastCottage{k}", 5.0, 11.0, z0, z1, 5.0, -1, (z0 + z1) / 2 + 1,
                                   [z0 + 1.4, z1 - 1.4], lit=(0,) if k == 2 else ()))
    return rows


def street():
    parts = [
        slab("WestPavement", -5.0, -7.0, -2.5, 36.0, 0.0, STONE, thickness=1.5),
        slab("EastPavement", 3.0, 2.0, 5.0, 30.0, 0.0, STONE, thickness=1.5),
        slab("Square", -8.0, 36.0, 2.0, 42.0, 0.0, STONE, thickness=1.5),
        fence("WestEdge", "z", -7.0, 36.0, -2.45),
        fence("SquareSouthEdge", "x", -2.45, 2.0, 36.05),
        fence("SquareEastEdge", "z", 36.05, 42.0, 2.05),
        # The street goes on south under a barricade of planks and rubbish, into the fog.
        box("Barricade", [-3.75, 1.0, -7.1], [2.8, 2.0, 0.2], PLANKS),
        box("BarricadeBrace", [-3.75, 1.0, -6.9], [3.2, 0.2, 0.1], POSTS, rotation=[0, 0, 30]),
        kit.prop("BarricadeBarrel", "templates/props/Barrel", [-4.4, 0, -6.4]),
        kit.prop("StreetBoxes", "templates/props/Boxes", [-4.2, 0, 20.5], yaw=90),
        box("GardenWall", [-5.15, 1.2, -3.5], [0.3, 2.4, 7.0], BRICK),
        box("SquareSouthWall", [-6.5, 1.2, 35.85], [3.0, 2.4, 0.3], BRICK),
        box("WestWall", [-8.1, 1.4, 39.0], [0.3, 2.8, 6.0], BRICK),
        box("SquareWallNorth", [-6.0, 1.4, 42.1], [4.0, 2.8, 0.3], BRICK),
    ]
    # Street lamps along the pavement, their lanterns hanging over it (lights() lights them).
    for k, (x, z) in enumerate(LAMPS, start=1):
        parts.append(kit.prop(f"LampPost{k}", "templates/props/LanternPost", [x - LANTERN_REACH, 0, z], yaw=-90))
    return parts


def boathouse():
    """A shed standing in the water; a plank walk runs through it from the gate to the back opening
    and on as the pier. A boat lies in the slip beside the walk."""
    x0, x1, z0, z1 = -4.0, 2.0, 42.0, 50.0
    parts = [slab("BoathouseWalk", -2.0, z0, 0.0, z1, 0.0, PLANKS, thickness=0.4)]
    parts += wall("BoathouseFront", "x", x0, x1, z0 + 0.1, PLANKS, height=3.2, openings=[(-1.0, 1.4)])
    parts += [box("GateLantern", [-1.0, 2.75, 41.85], [0.18, 0.26, 0.18], GLOW, collider=False),
              box("GateBracket", [-1.0, 2.95, 41.95], [0.04, 0.04, 0.3], POSTS, collider=False)]
    parts.append(box("BoathouseSkirt", [(x0 + x1) / 2, -0.75, z0 + 0.1], [x1 - x0, 1.5, 0.2], PLANKS))
    parts += wall("BoathouseBack", "x", x0, x1, z1 - 0.1, PLANKS, height=3.2, openings=[(-1.0, 2.4, 0.0, 2.4)])
    parts += wall("BoathouseWest", "z", z0, z1, x0 + 0.1, PLANKS, floor=-1.0, height=4.2)
    parts += wall("BoathouseEast", "z", z0, z1, x1 - 0.1, PLANKS, floor=-1.0, height=4.2)
    parts += roof("Boathouse", x0, x1, z0, z1, 3.2)
    parts += [railing("WalkWest", "z", z0 + 0.3, z1, -2.05, spacing=2.0), railing("WalkEast", "z", z0 + 0.3, z1, 0.05, spacing=2.0)]
    parts += [kit.prop("SlipBoat", "templates/props/Boat", [1.0, WATER_Y - 0.15, 46.0], yaw=4),
              box("Oar", [-3.4, 0.3, 45.0], [0.08, 0.05, 2.2], PLANKS, collider=False, rotation=[20, 0, 0])]
    # The pier: 3 m sections whose decks lie level with the walk.
    pier = [kit.prop(f"Pier{k + 1}", "templates/props/Pier", [-1.0, -1.0, z1 + 1.5 + 3 * k]) for k in range(7)]
    pier += [railing("PierWest", "z", z1, PIER_END, -2.05), railing("PierEast", "z", z1, PIER_END, 0.05),
             railing("PierEnd", "x", -2.05, 0.05, PIER_END + 0.05, spacing=2.1),
             kit.prop("PierLampPost", "templates/props/LanternPost", [-1.75, 0, PIER_END - 0.4], yaw=180),
             # Mira's ribbon, still tied to the last post; the boat that never took her drifts beyond.
             box("Ribbon", [0.05, 0.95, PIER_END + 0.05], [0.16, 0.05, 0.16], RIBBON, collider=False),
             box("RibbonEnd", [0.12, 0.8, PIER_END + 0.1], [0.03, 0.25, 0.02], RIBBON, collider=False, rotation=[0, 0, 10]),
             kit.prop("DriftingBoat", "templates/props/Boat", [2.5, WATER_Y - 0.15, PIER_END + 5.0], yaw=35),
             kit.prop("Buoy", "templates/props/Buoy", [-4.5, WATER_Y - 0.6, 60.0])]
    return group("Boathouse", parts + pier)


def fog_bank():
    """The night beyond the village: a lid and walls glowing in the fog's own colour, inside the
    camera's reach (100 m from anywhere the player stands), so the sky and the lake's far shore
    read as mist rather than black."""
    x, z0, z1, high = 30.0, -18.0, 88.0, 22.0
    mid, depth = (z0 + z1) / 2, z1 - z0
    sides = [("North", [0, high / 2 - 2, z1], [2 * x, high + 4, 1]), ("South", [0, high / 2 - 2, z0], [2 * x, high + 4, 1]),
             ("East", [x, high / 2 - 2, mid], [1, high + 4, depth]), ("West", [-x, high / 2 - 2, mid], [1, high + 4, depth]),
             ("Lid", [0, high, mid], [2 * x, 1, depth])]
    return group("FogBank", [box(f"Fog{n}", p, scale, MIST, collider=False) for n, p, scale in sides])


def lights():
    warm = [1.0, 0.72, 0.42]
    moon = {"name": "Moon", "rotation": [40, 200, 0], "components": [part("Light", {
        "type": "Directional", "color": [0.45, 0.52, 0.68], "intensity": 0.35})]}
    lamp = [[x, LANTERN_HEIGHT, z] for x, z in LAMPS]
    dying = light("StreetLamp3", lamp[2], warm, 1.3, 9,
                  behaviour=("FlickerBehavior", {"currentStay": "StayBright", "chanceToFlicker": 0.01, "maxFlickerTime": 0.6}))
    keeper = light("KeeperLantern", [-8.0, 2.3, 3.6], [1.0, 0.66, 0.36], 1.4, 6.5, behaviour="Candle")
    inside = light("BoathouseLantern", [-1.0, 2.7, 46.0], warm, 1.0, 7, behaviour=("HorrorFlicker", {"minimumValue": 0.5}))
    pier_end = light("PierLight", [-1.75, LANTERN_HEIGHT, PIER_END - 0.4 + LANTERN_REACH], [1.0, 0.8, 0.55], 1.5, 9,
                     behaviour="Candle")
    return group("Lights", [
        moon,
        light("StreetLamp1", lamp[0], warm, 1.5, 10),
        light("StreetLamp2", lamp[1], warm, 1.3, 9),
        dying,
        light("SquareLamp", lamp[3], warm, 1.5, 10),
        light("GateLamp", [-1.0, 2.75, 41.6], warm, 1.1, 6),
        keeper,
        light("LitWindow", [4.3, 1.6, 12.4], [1.0, 0.6, 0.3], 0.7, 4),
        inside,
        light("PierMiddle", [-1.0, 2.2, 57.0], [0.6, 0.66, 0.85], 0.9, 10),
        pier_end,
    ], static=False)


LOG = ("Keeper's log\n\n"
       "The water took the lower street\n"
       "in the spring. I stay.\n\n"
       "The little girl was on the pier\n"
       "again tonight, talking to the fog.\n"
       "She says a grey lady will row\n"
       "her across to her mother.\n\n"
       "I sent her home and locked the\n"
       "boathouse. The key stays here\n"
       "on my table, and nowhere else.")


def objects():
    gate = kit.door("BoathouseGate", [-1.7, 0, 42.1], width=1.4, label="Boathouse gate", item=KEY)
    return group("Objects", [
        kit.key(KEY, [-7.8, 0.8, 3.3], yaw=30),
        kit.note("KeepersLog", [-8.15, 0.77, 3.9], LOG, label="Keeper's log", yaw=80, material="materials/NotePaper.json"),
        gate,
    ], static=False, tag="Objects")


def scare(name, position, size, clip, extra=()):
    """A trigger that plays a sound where it stands (and runs `extra` events) once."""
    return kit.trigger(name, position, size, [
        part("AudioSource", {"playOnAwake": False, "spatialBlend": 0.6, "volume": 0.9}),
        part("Eventer", {"atStage": STAGE}), part("Event_Audio", {"_Clip": clip}), *extra])


def triggers():
    return [
        kit.speech("GoalLine", [-3.75, 1, -4.0], [2.6, 2, 2.0],
                   "The whole street is under water. The pier starts behind the boathouse, at the end.", STAGE),
        kit.speech("CottageLine", [-3.75, 1, 3.6], [2.6, 2, 1.6],
                   "The first cottage stands open. The boathouse keeper lived here.", STAGE),
        scare("KnockOnWindow", [-8.0, 1, 3.6], [2.0, 2, 2.4], "sounds/knock.wav"),
        kit.speech("GhostLine", [-3.75, 1, 16.0], [2.6, 2, 1.6],
                   "Someone is standing in the water across the street. Watching me.", STAGE,
                   extra=[kit.crossing_cue("GhostCrossing")]),
        # Across the street ahead of the player: out of a drowned cottage of the east row, over
        # the pavement and the water towards his side, and gone before she reaches it.
        kit.ghost_crossing("GhostCrossing", (10.5, -0.25, 24.0), (-1.5, -0.25, 24.0)),
        scare("LampDies", [-3.75, 1, 21.0], [2.6, 2, 1.4], "sounds/ghost_view_1.wav",
              [part("Event_ObjectSwitch", {"_TargetObject": "Lights/StreetLamp3", "_State": False})]),
        kit.speech("GateLine", [-1.0, 1, 39.5], [3.0, 2, 2.0],
                   "The boathouse. The gate needs the keeper's key.", STAGE),
        scare("PierFace", [-1.0, 1, 63.0], [1.9, 2, 1.2], "sounds/ghost_view_3.wav",
              [part("Event_JumpScare", {"_TargetObject": "JumpScare", "_delay": 0.05, "_time": 0.5})]),
        kit.speech("RibbonLine", [-1.0, 1, 67.0], [1.9, 2, 1.4],
                   "Her ribbon is still tied to the last post. Mira was here, the night she went.", STAGE),
        kit.stage_gate("PierEnd", STAGE, [-1.0, 1, PIER_END - 1.0], size=(1.9, 2.0, 1.6)),
    ]


def scene():
    return [
        kit.management(STAGE),
        kit.environment([0.17, 0.18, 0.22], fog=(FOG, 0.05)),
        fog_bank(),
        group("Street", street()),
        group("WestRow", west_row()),
        group("EastRow", east_row()),
        boathouse(),
        water(),
        lights(),
        kit.sound("Music1", "sounds/music/lake.ogg", volume=0.45),
        kit.sound("Lapping", "sounds/ambience/lake.ogg", volume=0.6, play=True),
        kit.sound("Losing", "sounds/ghost_end.wav", loop=False),
        kit.respawn([-3.4, kit.PLAYER_HEIGHT, 6.5]),
        *kit.ghost([4.0, 0.5, 22.0], [(4.0, 0, 5.0), (4.0, 0, 12.0), (4.0, 0, 19.0), (4.0, 0, 27.0)]),
        objects(),
        *triggers(),
        kit.jump_scare(),
        kit.player([-3.4, kit.PLAYER_HEIGHT, -4.0]),
    ]


if __name__ == "__main__":
    kit.write_scene("Level_4", scene())
