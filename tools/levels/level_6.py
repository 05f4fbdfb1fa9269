#!/usr/bin/env python3
"""Writes content/scenes/Level_6.json: the lighthouse on the rocks, in a storm (stage 19).

The player lands on a jetty at the south end of a rocky island and follows the lantern posts
north over the rocks, past the keeper's cottage, to the lighthouse. Inside the tower a straight
flight of stairs climbs each of its four storeys, on the east and the west wall by turns, up to
the lamp room, where the stage gate stands beside the great lamp. The ghost stays away until the
player nears the tower (only her figure crosses the rocks ahead as the player lands): a trigger on
the rocks switches her on behind them on the path, and one in the tower's doorway wakes her with
a shriek and her face; on the third storey the lamps below go out. Lightning and thunder roll over the island; the lamp's beams sweep the rocks.

    python3 tools/levels/level_6.py [CONTENT_DIR]     (default: content)
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402

STAGE = 19
# Materials of the level, written beside the scene: (name, properties).
MATERIALS = {
    "PathStone": {"_Color": [0.42, 0.41, 0.39], "_Glossiness": 0.1},
    "TowerWhite": {"_Color": [0.78, 0.77, 0.72], "_Glossiness": 0.1},
    "TowerRed": {"_Color": [0.48, 0.1, 0.08], "_Glossiness": 0.15},
    "IronWork": {"_Color": [0.12, 0.13, 0.14], "_Glossiness": 0.5, "_Metallic": 0.6},
    "Lantern": {"_Color": [1, 0.8, 0.5], "_EmissionColor": [1.4, 0.95, 0.5]},
    "Window": {"_Color": [0.5, 0.38, 0.22], "_EmissionColor": [0.4, 0.25, 0.1]},
    "StormCloud": {"_Color": [0.2, 0.22, 0.27], "_EmissionColor": [0.2, 0.22, 0.28]},
}


# The shared surfaces the level uses, by the names it gives them.
SURFACES = {"Rock": "Stone", "Sea": "Water", "Planks": "Planks", "Plaster": "Plaster"}


def mat(name):
    if name in SURFACES:
        return f"materials/surfaces/{SURFACES[name]}.json"
    return f"materials/lighthouse/{name}.json"


def turned(o, yaw=0.0, pitch=0.0, roll=0.0):
    o["rotation"] = [pitch, yaw, roll]
    return o


def solid(name, position, scale):
    """A collider without a mesh: keeps the player on the island and off the sea."""
    return {"name": name, "static": True, "position": list(position), "scale": list(scale),
            "components": [kit.part("BoxCollider")]}


def cylinder(name, position, diameter, height, material):
    """A cylinder to see, standing on `position` (the primitive is 2 high and 1 across)."""
    x, y, z = position
    components = [kit.part("MeshRenderer", {"primitive": "Cylinder", "material": material})]
    return {"name": name, "static": True, "position": [x, y + height / 2, z],
            "scale": [diameter, height / 2, diameter], "components": components}


def column(name, position, height, material, radius=0.25):
    """A round column: a cylinder to see and a capsule to walk round."""
    x, y, z = position
    shape = {"name": name + "Body", "static": True, "position": [x, y + height / 2, z], "components": [
        kit.part("CapsuleCollider", {"radius": radius, "height": height})]}
    return [cylinder(name, position, 2 * radius, height, material), shape]


def lantern(name, position, color=(1, 0.72, 0.42), intensity=1.4, range_=7, kind="Candle"):
    """A small glowing lamp box with its light and its waver."""
    o = kit.light(name, position, color, intensity, range_, behaviour=kind)
    o["children"] = [{"name": "Glow", "scale": [0.16, 0.24, 0.16], "components": [
        kit.part("MeshRenderer", {"primitive": "Box", "material": mat("Lantern"), "castShadows": False})]}]
    return o


# ---------------------------------------------------------------------------------------------
# The island: jetty, rocks, path and the keeper's cottage.

# The path's bends from the jetty to the tower's foot.
PATH = [(0, -28), (0, -19), (-3, -12), (-3, -3), (0, 3), (0, 7)]
TOWER = (0.0, 12.0)


def jetty():
    parts = [kit.box("Deck", [0, -0.1, -34], [2.4, 0.2, 12], mat("Planks"))]
    for k, z in enumerate(range(-39, -28, 3)):
        for side in (-1, 1):
            parts.append(cylinder(f"Post{k}{'W' if side < 0 else 'E'}", [side * 1.25, -2.5, z], 0.22, 3.2, mat("Planks")))
    parts += [solid("RailWest", [-1.3, 1, -34], [0.1, 2, 12]), solid("RailEast", [1.3, 1, -34], [0.1, 2, 12]),
              solid("RailEnd", [0, 1, -40.05], [2.6, 2, 0.1])]
    # The boat that brought the player rides beside the deck.
    boat = kit.prop("Boat", "templates/props/Boat", (2.7, -1.15, -37), yaw=6)
    return kit.group("Jetty", parts + [boat, kit.prop("Buoy", "templates/props/Buoy", (-3.2, -1.5, -31))])


def path_slabs():
    slabs = []
    for k, ((x0, z0), (x1, z1)) in enumerate(zip(PATH, PATH[1:])):
        length = math.hypot(x1 - x0, z1 - z0) + 1.6
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        slab = kit.box(f"Flags{k + 1}", [(x0 + x1) / 2, 0.04, (z0 + z1) / 2], [2.4, 0.12, length], mat("PathStone"))
        slabs.append(turned(slab, yaw=yaw))
    return slabs


def distance_to_path(x, z):
    best = 1e9
    for (x0, z0), (x1, z1) in zip(PATH, PATH[1:]):
        dx, dz = x1 - x0, z1 - z0
        t = max(0.0, min(1.0, ((x - x0) * dx + (z - z0) * dz) / (dx * dx + dz * dz)))
        best = min(best, math.hypot(x - x0 - t * dx, z - z0 - t * dz))
    return best


COTTAGE = (-9.0, -8.0)  # centre; 5 m along x, 4 m along z, door in the east wall


def clear_of_buildings(x, z, margin):
    cx, cz = COTTAGE
    if abs(x - cx) < 2.5 + margin and abs(z - cz) < 2 + margin:
        return False
    return math.hypot(x - TOWER[0], z - TOWER[1]) > 5.6 + margin


def rocks():
    """The island's ground (its sides are the cliffs) and boulders scattered off the path."""
    ground = [kit.box("GroundSouth", [-2, -1.6, -18], [24, 3.2, 22], mat("Rock")),
              kit.box("GroundNorth", [-2, -1.6, 6], [24, 3.2, 26], mat("Rock")),
              turned(kit.box("GroundSpur", [-10, -1.7, -26], [8, 3.2, 9], mat("Rock")), yaw=20)]
    rng = random.Random(6)
    boulders = []
    while len(boulders) < 46:
        x, z = rng.uniform(-13.5, 9.5), rng.uniform(-28.5, 18.5)
        size = rng.uniform(0.7, 2.6)
        if distance_to_path(x, z) < 2.0 + size / 2 or not clear_of_buildings(x, z, size / 2 + 0.8):
            continue
        # The rock prop is about 1.2 m across and 0.85 m high.
        scale = (size / 1.2 * rng.uniform(0.8, 1.3), size / 1.2 * rng.uniform(0.6, 1.3), size / 1.2 * rng.uniform(0.8, 1.2))
        boulders.append(kit.prop(f"Boulder{len(boulders) + 1}", "templates/props/Rock", (x, -0.1, z),
                                 yaw=rng.uniform(0, 360), scale=scale))
    # The island's rim: the player stays on the rocks.
    rim = [solid("RimWest", [-14.2, 1, -6], [0.4, 3, 50]), solid("RimEast", [10.2, 1, -6], [0.4, 3, 50]),
           solid("RimNorth", [-2, 1, 19.2], [24.8, 3, 0.4]), solid("RimSouthWest", [-7.6, 1, -29.2], [12.8, 3, 0.4]),
           solid("RimSouthEast", [5.7, 1, -29.2], [9.0, 3, 0.4])]
    return kit.group("Rocks", ground + path_slabs() + boulders + rim)


def cottage():
    cx, cz = COTTAGE
    x0, x1, z0, z1 = cx - 2.5, cx + 2.5, cz - 2, cz + 2
    wood, plaster = mat("Planks"), mat("Plaster")
    parts = [kit.slab("Floor", x0, z0, x1, z1, 0.12, wood, thickness=0.3)]
    parts += kit.wall("WallEast", "z", z0, z1, x1, plaster, floor=0.12, height=2.6, openings=[(cz, 1.1), (cz + 1.3, 0.7, 1.0, 1.8)])
    parts += kit.wall("WallWest", "z", z0, z1, x0, plaster, floor=0.12, height=2.6)
    parts += kit.wall("WallNorth", "x", x0 - 0.1, x1 + 0.1, z1, plaster, floor=0.12, height=2.6, openings=[(cx, 0.9, 1.0, 1.8)])
    parts += kit.wall("WallSouth", "x", x0 - 0.1, x1 + 0.1, z0, plaster, floor=0.12, height=2.6)
    for side, name in ((-1, "South"), (1, "North")):
        roof = kit.box(f"Roof{name}", [cx, 3.25, cz + side * 1.15], [5.6, 0.12, 2.7], mat("TowerRed"), collider=False)
        parts.append(turned(roof, pitch=side * 30))
    parts.append(kit.box("Ceiling", [cx, 2.78, cz], [5.0, 0.06, 4.0], wood, collider=False))
    # The panes glow with the lamp inside.
    parts += [kit.box("PaneEast", [x1 + 0.02, 1.52, cz + 1.3], [0.04, 0.8, 0.7], mat("Window"), collider=False),
              kit.box("PaneNorth", [cx, 1.52, z1 + 0.02], [0.9, 0.8, 0.04], mat("Window"), collider=False)]
    furniture = [
        kit.prop("Bed", "templates/props/Bed", (cx - 1.65, 0.12, cz - 0.85)),
        kit.prop("Table", "templates/props/Table", (cx + 0.2, 0.12, cz + 1.35)),
        kit.prop("Chair", "templates/props/Chair", (cx + 0.2, 0.12, cz + 0.55), yaw=180),
        kit.prop("Stove", "templates/props/Stove", (cx + 1.85, 0.12, cz - 1.5), yaw=180),
        kit.box("Flue", [cx + 1.85, 2.0, cz - 1.62], [0.14, 1.5, 0.14], mat("IronWork"), collider=False),
        kit.prop("Shelf", "templates/props/Shelf", (cx - 2.3, 1.5, cz + 1.2), yaw=90),
        kit.prop("Crate", "templates/props/Crate", (cx + 2.0, 0.12, cz + 1.5)),
    ]
    return kit.group("Cottage", parts + furniture)


# ---------------------------------------------------------------------------------------------
# The lighthouse: a round shell of 16 sides around a square stairwell of four storeys. A straight
# flight climbs each storey, on the east and the west wall by turns; the floor above is open over
# it, with a rail along the opening.

SIDES = 16
SHELL_INNER = 5.0  # the shell's inner radius; the stairwell's corners (4.95) stand inside it
SHELL_THICK = 0.4
HALF = 3.5  # the stairwell's inner half width
BASE = 0.15  # the plinth's top: the tower's ground floor
STOREY = 3.0
STOREYS = 4
LAMP_FLOOR = BASE + STOREYS * STOREY  # 12.15
LAMP_ROOM_HEIGHT = 2.75
FLIGHT_X = (2.0, HALF)  # the flights' span from the middle towards their wall
FLIGHT_Z = 2.0  # flights run from -FLIGHT_Z to FLIGHT_Z
OPENING_X = 1.4  # the openings reach this far from the middle, well past the flight's inner side
STEPS = 12  # 0.25 m each


def at(dx, y, dz):
    return [TOWER[0] + dx, y, TOWER[1] + dz]


def shell_segment(name, k, y0, y1, material, gap=None):
    """One of the shell's sides between heights y0 and y1; `gap` = (width, bottom, top) leaves an
    opening in its middle."""
    theta = 2 * math.pi * k / SIDES
    radius = SHELL_INNER + SHELL_THICK / 2
    length = 2 * (SHELL_INNER + SHELL_THICK) * math.tan(math.pi / SIDES) + 0.02
    cx, cz = radius * math.cos(theta), radius * math.sin(theta)
    tx, tz = -math.sin(theta), math.cos(theta)
    yaw = 90 - math.degrees(theta)

    def piece(label, u0, u1, v0, v1):
        mid = (u0 + u1) / 2
        return turned(kit.box(f"{name}{label}", at(cx + tx * mid, (v0 + v1) / 2, cz + tz * mid),
                              [u1 - u0, v1 - v0, SHELL_THICK], material), yaw=yaw)

    if not gap:
        return [piece("", -length / 2, length / 2, y0, y1)]
    width, bottom, top = gap
    pieces = [piece("Left", -length / 2, -width / 2, y0, y1), piece("Right", width / 2, length / 2, y0, y1),
              piece("Above", -width / 2, width / 2, top, y1)]
    if bottom > y0:
        pieces.append(piece("Below", -width / 2, width / 2, y0, bottom))
    return pieces


DOOR_SIDE = 12  # the side facing south (270 degrees)


def shell():
    white, red = mat("TowerWhite"), mat("TowerRed")
    parts = []
    for k in range(SIDES):
        door = (1.2, BASE, BASE + 2.3) if k == DOOR_SIDE else None
        parts += shell_segment(f"Shell{k}Low", k, BASE, 7.6, white, door)
        parts += shell_segment(f"Shell{k}Band", k, 7.6, 9.8, red)
        parts += shell_segment(f"Shell{k}High", k, 9.8, LAMP_FLOOR - 0.2, white)
        # The lamp room: iron pillars and sills around tall windows.
        parts += shell_segment(f"Lantern{k}", k, LAMP_FLOOR - 0.2, LAMP_FLOOR + LAMP_ROOM_HEIGHT, mat("IronWork"),
                               (1.65, LAMP_FLOOR + 0.85, LAMP_FLOOR + LAMP_ROOM_HEIGHT - 0.35))
    plinth = kit.box("Plinth", at(0, BASE / 2 - 0.1, 0), [12, BASE + 0.2, 12], mat("PathStone"))
    # Wide enough to hide the corners of the lamp room's square floor pieces.
    gallery = cylinder("Gallery", at(0, LAMP_FLOOR - 0.35, 0), 14.6, 0.3, mat("IronWork"))
    roof = [cylinder(f"Roof{k}", at(0, LAMP_FLOOR + LAMP_ROOM_HEIGHT + 0.35 * k, 0), 11.4 - 2.5 * k, 0.36, red)
            for k in range(5)]
    vent = {"name": "Vent", "static": True, "position": at(0, LAMP_FLOOR + LAMP_ROOM_HEIGHT + 2.1, 0),
            "scale": [0.6, 0.6, 0.6], "components": [kit.part("MeshRenderer", {"primitive": "Sphere", "material": mat("IronWork")})]}
    # The entry runs through the thick base from the shell's door to the stairwell's.
    z0, z1 = -(SHELL_INNER + SHELL_THICK / 2), -(HALF + 0.2)
    middle, length = (z0 + z1) / 2, z1 - z0
    entry = [kit.box("EntryWallWest", at(-0.7, BASE + 1.2, middle), [0.2, 2.4, length], white),
             kit.box("EntryWallEast", at(0.7, BASE + 1.2, middle), [0.2, 2.4, length], white),
             kit.box("EntryCeiling", at(0, BASE + 2.4, middle), [1.6, 0.2, length], white)]
    return kit.group("Shell", [plinth] + parts + [gallery, vent] + roof + entry)


def side(k):
    """+1 for the storeys whose flight climbs the east wall northwards, -1 for the west wall southwards."""
    return 1 if k % 2 == 0 else -1


def flight(k):
    """The flight from storey k to the next: twelve steps of 0.25 m over 4 m along its wall."""
    sx = side(k)
    floor = BASE + k * STOREY
    width = FLIGHT_X[1] - FLIGHT_X[0]
    steps = kit.stairs(f"Flight{k + 1}Steps", 0, 0, 2 * FLIGHT_Z, 0, STOREY, width, mat("PathStone"), steps=STEPS)
    return {"name": f"Flight{k + 1}", "static": True, "position": at(sx * (FLIGHT_X[0] + FLIGHT_X[1]) / 2, floor, -sx * FLIGHT_Z),
            "rotation": [0, 0 if sx > 0 else 180, 0], "children": [steps]}


def storey_floor(name, k, y, reach=HALF, material=None):
    """The floor at height y above storey k - 1, open over that storey's flight; a rail runs along
    the opening's inner side and its far end, and a post stands where walkers turn round it."""
    sx = side(k - 1)
    stone, iron = material or mat("Planks"), mat("IronWork")
    x_in, z_end, z_arrive = OPENING_X, -(FLIGHT_Z + 0.2), FLIGHT_Z
    rect = [("Inner", -reach, -reach, x_in, reach), ("Arrival", x_in, z_arrive, reach, reach),
            ("Start", x_in, -reach, reach, z_end)]
    if reach > HALF:
        rect.append(("Beyond", HALF, z_end, reach, z_arrive))
    pieces = []
    for label, x0, z0, x1, z1 in rect:
        # Mirrored for the west flights: the opening's side and its arrival end swap.
        if sx < 0:
            x0, z0, x1, z1 = -x1, -z1, -x0, -z0
        pieces.append(kit.slab(f"{name}{label}", TOWER[0] + x0, TOWER[1] + z0, TOWER[0] + x1, TOWER[1] + z1, y, stone))
    length = z_arrive - z_end
    pieces.append(kit.box(f"{name}RailInner", at(sx * x_in, y + 0.5, sx * (z_arrive + z_end) / 2), [0.06, 1.0, length], iron))
    pieces.append(kit.box(f"{name}RailEnd", at(sx * (x_in + HALF) / 2, y + 0.5, sx * z_end), [HALF - x_in, 1.0, 0.06], iron))
    pieces += column(f"{name}Post", at(sx * x_in, y, sx * z_arrive), 1.05, iron, radius=0.08)
    return pieces


def stairwell():
    plaster = mat("Plaster")
    top = LAMP_FLOOR - 0.2
    walls = []
    walls += kit.wall("WellSouth", "x", -HALF - 0.2, HALF + 0.2, TOWER[1] - HALF - 0.1, plaster, floor=BASE,
                      height=top - BASE, openings=[(TOWER[0], 1.2, 0.0, 2.25)])
    walls += kit.wall("WellNorth", "x", -HALF - 0.2, HALF + 0.2, TOWER[1] + HALF + 0.1, plaster, floor=BASE, height=top - BASE)
    walls += kit.wall("WellWest", "z", TOWER[1] - HALF, TOWER[1] + HALF, TOWER[0] - HALF - 0.1, plaster, floor=BASE, height=top - BASE)
    walls += kit.wall("WellEast", "z", TOWER[1] - HALF, TOWER[1] + HALF, TOWER[0] + HALF + 0.1, plaster, floor=BASE, height=top - BASE)
    parts = [flight(k) for k in range(STOREYS)]
    for k in range(1, STOREYS):
        parts += storey_floor(f"Storey{k + 1}", k, BASE + k * STOREY)
    return kit.group("Stairwell", parts + walls + storey_dressing())


def storey_dressing():
    """What the keepers left on the storeys: barrels and crates, a bed in the watch room."""
    # Per storey, out of the way from the arrival to the next flight: a crate and a barrel.
    corners = [((-2.9, 2.9), (-2.9, -2.9)), ((2.8, -2.9), (-0.5, -2.9)), ((-2.8, 2.9), (0.5, 2.9)), ((2.8, -2.9), None)]
    things = []
    for k, (crate, drum) in enumerate(corners):
        y = BASE + k * STOREY
        things.append(kit.prop(f"Crate{k + 1}", "templates/props/Crate", at(crate[0], y, crate[1]), yaw=10 * k))
        if drum:
            things.append(kit.prop(f"Barrel{k + 1}", "templates/props/Barrel", at(drum[0], y, drum[1])))
    watch = BASE + 3 * STOREY
    things.append(kit.prop("Cot", "templates/props/Bed", at(-0.3, watch, -2.45), yaw=180))
    return things


def lamp_room():
    """The lamp room's floor, open over the last flight; the great lamp's beams turn round it."""
    floor = storey_floor("LampFloor", STOREYS, LAMP_FLOOR, reach=SHELL_INNER + 0.05, material=mat("PathStone"))
    floor.append(kit.prop("Lamp", "templates/props/LighthouseLens", at(0.6, LAMP_FLOOR, 0)))
    # The lens's core glows at 1.5 m; its two beams turn round it.
    lens = {"name": "Lens", "position": at(0.6, LAMP_FLOOR + 1.5, 0), "components": [kit.part("SimpleRotater", {"YSpeed": 1.2})],
            "children": [
                {"name": "Core", "components": [kit.part("Light", {"type": "Point", "color": [1, 0.9, 0.7], "intensity": 1.5, "range": 5})]},
                {"name": "BeamNorth", "position": [0, 0, 0.5], "components": [kit.part("Light", {
                    "type": "Spot", "color": [1, 0.92, 0.75], "intensity": 3, "range": 45, "spotAngle": 22})]},
                {"name": "BeamSouth", "position": [0, 0, -0.5], "rotation": [0, 180, 0], "components": [kit.part("Light", {
                    "type": "Spot", "color": [1, 0.92, 0.75], "intensity": 3, "range": 45, "spotAngle": 22})]},
            ]}
    return kit.group("LampRoom", floor), lens


# ---------------------------------------------------------------------------------------------
# Lights, sounds, the ghost and the story's triggers.

def storm_sky():
    """Walls and a ceiling of cloud far off round the island, lit from within; the fog melts them
    into one grey sky over the sea."""
    cloud = mat("StormCloud")
    # Within the camera's far plane (100 m) from anywhere on the island.
    walls = [([0, 15, 48], [92, 50, 1]), ([0, 15, -78], [92, 50, 1]), ([45, 15, -15], [1, 50, 128]),
             ([-45, 15, -15], [1, 50, 128]), ([0, 40, -15], [92, 1, 128])]
    return kit.group("Sky", [kit.box(f"Cloud{k + 1}", p, sc, cloud, collider=False) for k, (p, sc) in enumerate(walls)])


# Puddles on the path (x, z, width, length) and the stretch of sea by the jetty where the rain is
# seen falling: ripples spread on the water and fade.
PUDDLES = [(0.4, -24.5, 1.1, 0.8), (-0.5, -15.5, 0.9, 1.3), (-2.6, -8.0, 1.2, 0.9), (-1.8, 0.2, 0.8, 1.0), (0.5, 4.6, 1.0, 0.7)]


def ripple(name, position, size, rng):
    return {"name": name, "position": list(position), "rotation": [90, 0, 0], "scale": [size, size, size], "components": [
        kit.part("SpriteRenderer", {"texture": "textures/ripple.png", "color": [0.8, 0.85, 0.95, 0.7]}),
        kit.part("Circles", {"_Range": size * 4, "_Speed": 1.4, "Latency": rng.uniform(0, 1.2), "Timer": rng.uniform(0.9, 1.6)})]}


def rain():
    rng = random.Random(19)
    drops = []
    for k, (x, z, w, l) in enumerate(PUDDLES):
        drops.append(kit.box(f"Puddle{k + 1}", [x, 0.101, z], [w, 0.004, l], mat("Sea"), collider=False))
        drops += [ripple(f"Drop{k + 1}_{n + 1}", [x + rng.uniform(-w, w) * 0.3, 0.106, z + rng.uniform(-l, l) * 0.3], 0.06, rng)
                  for n in range(3)]
    drops += [ripple(f"SeaDrop{n + 1}", [rng.uniform(-6, 6), -1.19, rng.uniform(-40, -29)], 0.2, rng) for n in range(16)]
    return kit.group("Rain", drops, static=False)


def lights():
    storm = {"name": "StormSky", "rotation": [55, 30, 0], "components": [kit.part("Light", {
        "type": "Directional", "color": [0.45, 0.52, 0.66], "intensity": 0.35})]}
    lightning = {"name": "Lightning", "rotation": [60, -20, 0], "components": [
        # Its shadows keep the flashes outside: the tower and the cottage stay dark within.
        kit.part("Light", {"type": "Directional", "color": [0.8, 0.85, 1.0], "intensity": 1.4, "shadows": "Hard"}),
        kit.part("AudioSource", {"playOnAwake": False, "spatialBlend": 0, "volume": 0.9}),
        kit.part("Thunder", {"timeBetween": 9, "sound": "sounds/thunder.wav"})]}
    posts = []
    for k, (x, z) in enumerate([(1.9, -27), (1.8, -19), (-1.6, -12.5), (-1.5, -4), (1.8, 2.5)]):
        # The post's arm (along its -z) reaches over the path; its lantern hangs 0.42 m out.
        yaw = 90 if x > 0 else -90
        posts.append(kit.prop(f"LanternPost{k + 1}", "templates/props/LanternPost", (x, 0.1, z), yaw=yaw))
        reach = -0.42 if x > 0 else 0.42
        posts.append(kit.light(f"PathLantern{k + 1}", [x + reach, 2.1, z], (1, 0.72, 0.42), 1.4, 7, behaviour="Candle"))
    cx, cz = COTTAGE
    inside = [kit.light("CottageLamp", [cx + 0.65, 1.1, cz + 1.45], (1, 0.62, 0.3), 1.6, 6, behaviour="Candle"), kit.prop("TableLantern", "templates/props/Lantern", (cx + 0.65, 0.88, cz + 1.45))]
    well = [lantern("DoorLamp", at(1.0, BASE + 2.0, -HALF + 0.25), intensity=1.5, range_=7)]
    for k in range(STOREYS):
        kind = "HorrorFlicker" if k == 2 else "Candle"
        well.append(lantern(f"StairLamp{k + 1}", at(-side(k) * (HALF - 0.25), BASE + k * STOREY + 2.2, 0),
                            intensity=1.4, range_=7, kind=kind))
    lamp_room_light = kit.light("LampRoomGlow", at(2.8, LAMP_FLOOR + 2.2, 0), (1, 0.85, 0.6), 1.4, 9)
    return {"name": "Lights", "children": [storm, lightning, lamp_room_light] + posts + inside + well}


def keepers_log():
    """The keeper's last page, on the cottage table: it says where Mira went."""
    cx, cz = COTTAGE
    return kit.note("KeepersLog", [cx + 0.0, 0.89, cz + 1.3], "\n".join([
        "Keeper's log, 3 November.", "", "Storm from the west all day.", "The girl from the marsh house",
        "rowed out again at dusk.", "She says a grey woman calls", "her up to the lamp room.", "",
        "I locked nothing. God help me,", "the tower door stands open."]), label="Keeper's log", yaw=15)


def story_triggers():
    ghost_wakes = kit.trigger("GhostWakes", [-2, 1, 0.5], [24, 2, 1.2], [
        kit.part("Eventer", {"atStage": STAGE}), kit.part("Event_ObjectSwitch", {"_TargetObject": "Ghost", "_State": True})])
    # The shriek lasts longer than the face shows, so the trigger waits for both.
    ghost_rises = kit.trigger("GhostRises", [0, 1, 7.3], [2, 2, 0.8], [
        kit.part("AudioSource", {"playOnAwake": False, "spatialBlend": 0}),
        kit.part("Eventer", {"atStage": STAGE, "_Action": [
            kit.call("Management", "Stages", "InitGhost"),
            kit.say("Footsteps on the rocks behind me. She is here. Up the stairs, quickly!")]}),
        kit.part("Event_Audio", {"_Clip": "sounds/ghost_view_2.wav"}),
        kit.part("Event_JumpScare", {"_TargetObject": "JumpScare", "_delay": 0.15, "_time": 0.7})])
    lamps_below = ["Lights/StairLamp1", "Lights/StairLamp2", "Lights/DoorLamp"]
    lights_die = kit.trigger("LightsDie", at(-2.75, BASE + 2 * STOREY + 1, -2.75), [1.6, 2, 1.6], [
        kit.part("AudioSource", {"playOnAwake": False, "spatialBlend": 0}),
        kit.part("Eventer", {"atStage": STAGE, "_Action": [kit.say("The lamps below are going out. Don't look back.")]}),
        kit.part("Event_Audio", {"_Clip": "sounds/hum.wav", "_Volume": 0.8})] +
        [kit.part("Event_ObjectSwitch", {"_TargetObject": lamp, "_State": False}) for lamp in lamps_below])
    return [
        kit.speech("GoalLine", [0, 1, -37], [2.4, 2, 3], "The lighthouse. Mira drew its lamp in her last picture. I have to climb up to the lamp room.", STAGE,
                   extra=[kit.crossing_cue("GhostCrossing")]),
        kit.ghost_crossing("GhostCrossing", (-7.0, 0, -25.0), (9.6, 0, -25.0)),
        kit.speech("CottageLine", [-5.6, 1, -8], [1.6, 2, 2], "The keeper's cottage. The stove is still warm, but nobody is here.", STAGE),
        kit.speech("TowerLine", [-2, 1, -1.5], [24, 2, 1.2], "The tower door stands open. The stairs go all the way up to the lamp.", STAGE),
        ghost_wakes, ghost_rises, lights_die,
        kit.stage_gate("LampGate", STAGE, at(2.8, LAMP_FLOOR + 1, 0), size=(1.6, 2, 2.4),
                       actions=[kit.say("Her ribbon is tied to the lamp. Mira climbed up here, the night she ran away.")]),
    ]


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    kit.write_materials(content, "lighthouse", MATERIALS)
    lamp_floor, lens = lamp_room()
    ghost, positions = kit.ghost([COTTAGE[0], 0.5, COTTAGE[1]], [
        [COTTAGE[0] - 0.5, 0, COTTAGE[1] - 0.6], [0, 0, -20], [-4.5, 0, -12], [1, 0, 4]])
    ghost["active"] = False
    kit.write_scene("Level_6", [
        kit.management(STAGE),
        kit.environment([0.24, 0.26, 0.32], 1.0, fog=([0.16, 0.17, 0.21], 0.02)),
        kit.group("Island", [jetty(), rocks(), cottage()]),
        kit.box("Sea", [0, -1.3, 0], [300, 0.2, 300], mat("Sea"), collider=False),
        storm_sky(),
        rain(),
        kit.group("Lighthouse", [shell(), stairwell(), lamp_floor]),
        lens,
        lights(),
        kit.sound("Music1", "sounds/music/lighthouse.ogg", volume=0.45),
        kit.sound("Ambience", "sounds/ambience/lighthouse.ogg", volume=0.6, play=True),
        kit.sound("Losing", "sounds/death.wav", volume=0.8, loop=False),
        kit.respawn(at(2.75, BASE + kit.PLAYER_HEIGHT, -2.9)),
        ghost, positions,
        kit.group("Objects", [keepers_log()], static=False, tag="Objects"),
        kit.jump_scare(),
        *story_triggers(),
        # The storm drives its rain harder and more aslant than the wood's.
        kit.player([0, kit.PLAYER_HEIGHT, -37], camera=[kit.screen_rain(speed=4.0, drops=8, slant=0.25)]),
    ], content)


if __name__ == "__main__":
    main()
