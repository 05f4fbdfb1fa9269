#!/usr/bin/env python3
"""Writes "Level_5", the old school at night (stage 15). The headmistress's office is locked; its
key lies in the drawer of the teacher's desk in the classroom; in the office, on her desk, lies
the class register (the stage object). The pistol waits on the porter's desk in the entrance hall,
ammunition in the corridor; three walking enemies keep the corridor's ends and the classroom; the
ghost walks the assembly hall and, through its door onto the corridor, the corridor's west end;
as the player comes in, her figure passes along the corridor beyond the hall's opening.

Plan (x east, z north; floor at y 0, ceilings at 3.2; the player starts inside the front doors):

    z 20  +--------- classroom (x 4..14) ---------+
          | blackboard, teacher's desk (drawer)   |
    z 10.6+-office(x -12..-5)-+ corridor z 8..10.6, x -16..16 +----------+
    z  8  +-assembly hall-+---+--- hall (x -5..5) ---+--- cloakroom ------+
    z  0  +  x -16..-5    +  front doors at x 0      +   x 5..16          +

    python3 tools/levels/level_5.py [CONTENT_DIR]     (default: content)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from kit import box, call, group, light, part, slab, wall  # noqa: E402

STAGE = 15
HIGH = 3.2

PLASTER = "materials/surfaces/Plaster.json"
PAPER = "materials/surfaces/WallpaperFaded.json"
TILES = "materials/surfaces/Tiles.json"
BOARDS = "materials/surfaces/WoodFloor.json"
PANELS = "materials/surfaces/Planks.json"
BRICK = "materials/surfaces/Brick.json"
DARK_WOOD = "materials/props/DarkWood.json"
BRASS = "materials/props/Brass.json"
NIGHT_GLASS = "materials/props/Slate.json"
GLOW = "materials/props/Glow.json"
METAL = "materials/props/Metal.json"
CHALK = [0.85, 0.85, 0.8, 1]

KEY = "Office key"
WEAPON = kit.PLAYER_WEAPON


def room_shell(name, x0, z0, x1, z1, floor_material, walls, ceiling=PLASTER):
    """Floor and ceiling of a room; `walls` are (side, material, openings) for the sides it owns."""
    parts = [slab(f"{name}Floor", x0, z0, x1, z1, 0.0, floor_material),
             slab(f"{name}Ceiling", x0, z0, x1, z1, HIGH + 0.2, ceiling)]
    for side, material, openings in walls:
        if side in ("South", "North"):
            at = z0 + 0.1 if side == "South" else z1 - 0.1
            parts += wall(f"{name}{side}", "x", x0, x1, at, material, height=HIGH, openings=openings)
        else:
            at = x0 + 0.1 if side == "West" else x1 - 0.1
            parts += wall(f"{name}{side}", "z", z0, z1, at, material, height=HIGH, openings=openings)
    return parts


def wainscot(name, axis, start, end, at, facing):
    """Dark boards along the lower wall, the old school's panelling."""
    mid, length = (start + end) / 2, end - start
    offset = at + facing * 0.12
    position, scale = ([mid, 0.5, offset], [length, 1.0, 0.04]) if axis == "x" else ([offset, 0.5, mid], [0.04, 1.0, length])
    return box(name, position, scale, PANELS, collider=False)


def windows(name, axis, centres, at, facing):
    """Tall night windows on an outer wall (dark panes, glazing bars)."""
    parts = []
    for k, c in enumerate(centres, start=1):
        pos = [c, 1.9, at + facing * 0.11] if axis == "x" else [at + facing * 0.11, 1.9, c]
        scale = [1.1, 1.6, 0.03] if axis == "x" else [0.03, 1.6, 1.1]
        parts.append(box(f"{name}{k}", pos, scale, NIGHT_GLASS, collider=False))
        bar = [c, 1.9, at + facing * 0.13] if axis == "x" else [at + facing * 0.13, 1.9, c]
        parts.append(box(f"{name}{k}Bar", bar, [0.05, 1.6, 0.03] if axis == "x" else [0.03, 1.6, 0.05], DARK_WOOD, collider=False))
    return parts


def building():
    parts = []
    # Entrance hall: front doors (shut for the night) in the south wall, open to the corridor.
    parts += room_shell("Hall", -5, 0, 5, 8, TILES, [
        ("South", BRICK, []), ("West", PAPER, [(4.0, 1.4)]), ("East", PAPER, [(4.0, 1.4)]),
        ("North", PAPER, [(0.0, 2.4)])])
    parts += [box("FrontDoorLeft", [-0.6, 1.2, 0.22], [1.15, 2.4, 0.08], "materials/Door.json", collider=False),
              box("FrontDoorRight", [0.6, 1.2, 0.22], [1.15, 2.4, 0.08], "materials/Door.json", collider=False),
              box("FrontDoorBar", [0, 1.1, 0.3], [2.4, 0.1, 0.06], METAL, collider=False)]
    # The corridor along the whole front of the school.
    parts += room_shell("Corridor", -16, 8, 16, 10.6, TILES, [
        ("West", BRICK, []), ("East", BRICK, []),
        ("North", PAPER, [(-7.0, 1.2), (6.0, 1.2)])])
    parts += [wainscot("CorridorPanelNorth", "x", -16, 16, 10.5, -1)]
    # South of the corridor: the assembly hall opens onto its west end, the cloakroom is shut off.
    parts += wall("CorridorSouthWest", "x", -16, -5, 8.1, PAPER, height=HIGH, openings=[(-13.0, 1.4)])
    parts += [box("CorridorSouthEast", [10.5, HIGH / 2, 8.1], [11.0, HIGH, 0.2], PAPER)]
    # The assembly hall (west) and the cloakroom (east), through doorways from the entrance hall.
    parts += room_shell("Assembly", -16, 0, -5, 8, BOARDS, [("South", BRICK, []), ("West", BRICK, [])])
    parts += windows("AssemblyWindow", "x", (-13.0, -9.5, -6.5), 0.1, 1)
    parts += room_shell("Cloakroom", 5, 0, 16, 8, TILES, [("South", BRICK, []), ("East", BRICK, [])])
    # The classroom (north-east) and the headmistress's office (north-west).
    parts += room_shell("Classroom", 4, 10.6, 14, 20, BOARDS, [
        ("North", PAPER, []), ("West", PAPER, []), ("East", PAPER, [(13.0, 1.2, 0.9, 2.7), (17.0, 1.2, 0.9, 2.7)])])
    parts += [box(f"ClassroomPane{k}", [13.9, 1.8, z], [0.03, 1.8, 1.2], NIGHT_GLASS, collider=False)
              for k, z in enumerate((13.0, 17.0), start=1)]
    parts += room_shell("Office", -12, 10.6, -5, 17, "materials/surfaces/Carpet.json", [
        ("North", PAPER, [(-8.5, 1.2, 1.0, 2.5)]), ("West", PAPER, []), ("East", PAPER, [])])
    parts += [box("OfficePane", [-8.5, 1.75, 16.9], [1.2, 1.5, 0.03], NIGHT_GLASS, collider=False)]
    parts += [wainscot("ClassroomPanelWest", "z", 10.6, 20, 4.0, 1), wainscot("ClassroomPanelNorth", "x", 4, 14, 19.9, -1)]
    return group("School", parts)


def furniture():
    props = [
        # Entrance hall: the porter's desk with the pistol, a bench, the notice board.
        kit.prop("PorterDesk", "templates/props/Desk", [-3.2, 0, 5.5], yaw=90),
        kit.prop("HallBench", "templates/props/Bench", [4.4, 0, 2.0], yaw=-90),
        kit.prop("HallPicture", "templates/props/PictureFrame", [0, 2.3, 7.79]),
        # Corridor: lockers along the south wall, a cabinet with the ammunition.
        *[kit.prop(f"Locker{k}", "templates/props/Locker", [x, 0, 8.48], yaw=180)
          for k, x in enumerate((8.0, 8.5, 9.0, 9.5, 10.0, 12.5, 13.0, 13.5), start=1)],
        kit.prop("CorridorCabinet", "templates/props/FileCabinet", [-6.0, 0, 8.5], yaw=180),
        # Classroom: rows of pupils' desks and chairs facing the blackboard on the north wall.
        kit.prop("Blackboard", "templates/props/Blackboard", [9.0, 0.9, 19.79]),
        kit.prop("Bookcase", "templates/props/Bookshelf", [13.62, 0, 19.2], yaw=90),
        # Office: her desk, a bookcase, a cabinet, a chair.
        kit.prop("HeadDesk", "templates/props/Desk", [-8.5, 0, 14.5], yaw=180),
        kit.prop("HeadChair", "templates/props/Chair", [-8.5, 0, 15.4]),
        kit.prop("OfficeShelf", "templates/props/Bookshelf", [-11.62, 0, 13.0], yaw=-90),
        kit.prop("OfficeCabinet", "templates/props/Cabinet", [-5.42, 0, 15.8], yaw=90),
        # Assembly hall: stacked chairs and a piano under a dust sheet.
        kit.prop("AssemblyPiano", "templates/props/Piano", [-14.8, 0, 5.0], yaw=90),
        kit.prop("AssemblyBoxes", "templates/props/Boxes", [-8.0, 0, 1.0]),
    ]
    lamps = [box("PorterLampShade", [-3.3, 0.88, 6.0], [0.14, 0.2, 0.14], GLOW, collider=False),
             box("OfficeLampShade", [-7.95, 0.9, 14.65], [0.14, 0.22, 0.14], GLOW, collider=False)]
    props += lamps
    for row, z in enumerate((12.4, 13.9, 15.4)):
        for col, x in enumerate((6.0, 8.0, 10.0, 12.0)):
            props.append(kit.prop(f"PupilDesk{row + 1}{col + 1}", "templates/props/SchoolDesk", [x, 0, z]))
            props.append(kit.prop(f"PupilChair{row + 1}{col + 1}", "templates/props/Chair", [x, 0, z - 0.55], yaw=180))
    return group("Furniture", props)


def teachers_desk():
    """The teacher's desk close before the blackboard, its drawer towards the class (south): top,
    legs and the panel at its back are static; the drawer (objDrawer) slides out with the office
    key on its tray. The slide's solid parts are the tray and the front, so the key is seen once
    it is out."""
    x, z = 9.0, 18.9
    desk = [box("TeacherDeskTop", [x, 0.77, z], [1.6, 0.04, 0.75], DARK_WOOD),
            box("TeacherDeskPanel", [x, 0.4, z + 0.34], [1.5, 0.7, 0.03], DARK_WOOD)]
    for k, (dx, dz) in enumerate(((-0.75, -0.33), (0.75, -0.33), (-0.75, 0.33), (0.75, 0.33)), start=1):
        desk.append(box(f"TeacherDeskLeg{k}", [x + dx, 0.375, z + dz], [0.05, 0.75, 0.05], DARK_WOOD))
    # The drawer's housing under the top's east end.
    hx = x + 0.45
    desk += [box("DrawerSideWest", [hx - 0.3, 0.62, z], [0.02, 0.22, 0.7], DARK_WOOD),
             box("DrawerSideEast", [hx + 0.3, 0.62, z], [0.02, 0.22, 0.7], DARK_WOOD),
             box("DrawerBottom", [hx, 0.5, z], [0.6, 0.02, 0.7], DARK_WOOD)]
    # The drawer's origin is the middle of its front, where one looks to open it (the top
    # overhangs the rest of it).
    front = z - 0.31
    slide = {"name": "Slide", "components": [
        part("BoxCollider", {"center": [0, -0.07, 0.32], "size": [0.52, 0.02, 0.6]}),
        part("BoxCollider", {"size": [0.56, 0.17, 0.03]}),
        part("BoxCollider", {"isTrigger": True, "center": [0, 0, -0.02], "size": [0.58, 0.2, 0.08]})], "children": [
        {"name": "Front", "scale": [0.56, 0.17, 0.03],
         "components": [part("MeshRenderer", {"primitive": "Box", "material": DARK_WOOD})]},
        {"name": "Tray", "position": [0, -0.07, 0.32], "scale": [0.52, 0.02, 0.6],
         "components": [part("MeshRenderer", {"primitive": "Box", "material": DARK_WOOD})]},
        {"name": "Handle", "position": [0, 0.01, -0.025], "scale": [0.14, 0.025, 0.025],
         "components": [part("MeshRenderer", {"primitive": "Box", "material": BRASS})]},
        {"name": KEY, "template": "templates/Key", "position": [0.05, -0.045, 0.2], "rotation": [0, 25, 0],
         "components": [part("PhysicsBody", {"isKinematic": True})]}]}
    drawer = {"name": "DeskDrawer", "position": [hx, 0.62, front], "components": [
        part("PhysicsBody", {"isKinematic": True}),
        part("AudioSource", {"playOnAwake": False, "spatialBlend": 1, "maxDistance": 15}),
        part("Interactable", {"_Name": "Desk drawer", "_IconTemplate": {"template": "templates/InteractionIcon"}}),
        part("objDrawer", {"_OpenDistance": 0.4, "doorOpenSound": "sounds/drawer_open.wav", "doorOpenSound2": "sounds/drawer_open.wav",
                           "doorCloseSound": "sounds/drawer_close.wav", "doorCloseSound2": "sounds/drawer_close.wav"})],
        "children": [slide]}
    return group("TeacherDesk", desk), drawer


def pistol_part(name, position, scale, material, rotation):
    o = {"name": name, "position": position, "scale": scale,
         "components": [part("MeshRenderer", {"primitive": "Box", "material": material})]}
    if rotation:
        o["rotation"] = rotation
    return o


def pickups():
    """The pistol on the porter's desk and a box of cartridges on the corridor cabinet."""
    pistol = {"name": "Pistol", "position": [-3.1, 0.8, 5.5], "rotation": [0, 70, 90], "components": [
        part("BoxCollider", {"center": [0, -0.02, -0.01], "size": [0.045, 0.15, 0.22]}),
        part("PhysicsBody", {"mass": 1}),
        # Its cartridges come with the first take.
        part("objAmmo", {"_AmmunitionAmount": 12}),
        part("Interactable", {"_Name": "Pistol", "_IconTemplate": {"template": "templates/InteractionIcon"}, "actionEvent": [
            call(WEAPON, "Gun", "Activate"), call(WEAPON, "Gun", "AddAmmoFromBox", "Objects/Pistol")]}),
        part("objItemHands", {"_HandPosition": [0, 0.02, 0], "_HandRotation": [0, 0, 0]})],
        # An old service pistol, its barrel along +z: slide, frame, grip and trigger guard.
        "children": [pistol_part(n, p, sc, m, r) for n, p, sc, m, r in (
            ("Slide", [0, 0.02, 0.0], [0.032, 0.034, 0.2], METAL, None),
            ("Frame", [0, -0.006, -0.005], [0.028, 0.02, 0.17], METAL, None),
            ("Grip", [0, -0.06, -0.07], [0.03, 0.1, 0.045], DARK_WOOD, [-12, 0, 0]),
            ("Guard", [0, -0.03, -0.025], [0.01, 0.028, 0.04], METAL, None))]}
    ammo = {"name": "AmmoBox", "position": [-6.0, 1.42, 8.45], "scale": [0.3, 0.2, 0.2], "components": [
        part("MeshRenderer", {"primitive": "Box", "material": "materials/Crate.json"}), part("BoxCollider"),
        part("objAmmo", {"_AmmunitionAmount": 12}),
        part("Interactable", {"_Name": "Ammunition", "_DestroyAfter": True, "_IconTemplate": {"template": "templates/InteractionIcon"},
                              "actionEvent": [call(WEAPON, "Gun", "AddAmmoFromBox", "Objects/AmmoBox")]})],
        "children": [{"name": "Count", "position": [0, 0, 0.51], "rotation": [0, 180, 0], "components": [
            part("Text3D", {"text": "12", "characterSize": 0.4, "fontSize": 48, "color": [0.95, 0.9, 0.7, 1]})]}]}
    return [pistol, ammo]


REGISTER = ("Class register, autumn term\n\n"
            "Mira - present, present, present.\n"
            "3 November: absent.\n"
            "Every day after: absent.\n\n"
            "In the margin, in red:\n"
            "'Told the class a grey lady\n"
            "waits for her by the lake.\n"
            "Mother informed.'")

CARETAKER = ("To the night porter\n\n"
             "The headmistress's office stays\n"
             "locked. Its key is in the drawer\n"
             "of the teacher's desk in the\n"
             "classroom, east end of the corridor.\n\n"
             "Do not go in there after dark.")


def objects():
    desk_parts, drawer = teachers_desk()
    # Taken from the desk when used; locked to this visit's stage, so it moves the story on once.
    register = kit.stage_object("ClassRegister", [-8.3, 0.78, 14.35], "Class register", stage=STAGE, yaw=10)
    register["components"][0]["fields"]["_DestroyAfter"] = True
    register["components"].append(part("MeshRenderer", {"material": "materials/props/Fabric.json"}))
    office = kit.door("OfficeDoor", [-7.6, 0, 10.5], width=1.2, label="Headmistress's office", item=KEY)
    classroom = kit.door("ClassroomDoor", [5.4, 0, 10.5], width=1.2, label="Classroom")
    return desk_parts, group("Objects", [
        drawer, office, classroom, register,
        kit.note("PorterNote", [-3.35, 0.77, 5.1], CARETAKER, label="Note", yaw=100, material="materials/NotePaper.json"),
        kit.note("RegisterPage", [-8.85, 0.77, 14.3], REGISTER, label="Register page", yaw=-15, material="materials/NotePaper.json"),
        *pickups(),
        kit.enemy("Caretaker", [13.5, 0, 9.3], yaw=-90),
        kit.enemy("Pupil", [12.5, 0, 17.8], yaw=225),
        kit.enemy("Watchman", [-14.5, 0, 9.3], yaw=90),
    ], static=False, tag="Objects")


def chalk_writing():
    """Words that appear on the blackboard (switched on by a trigger)."""
    return {"name": "ChalkWriting", "active": False, "position": [9.0, 1.55, 19.74], "components": [
        part("Text3D", {"text": "WHERE IS MIRA?", "fontSize": 48, "characterSize": 0.05, "color": CHALK})]}


def lights():
    warm, cold = [1.0, 0.78, 0.5], [0.55, 0.62, 0.85]
    return group("Lights", [
        light("HallLamp", [0, 2.9, 4.0], warm, 1.3, 9),
        light("PorterLamp", [-3.3, 1.1, 6.0], [1.0, 0.7, 0.4], 0.9, 4, behaviour="Candle"),
        light("CorridorWest", [-10.0, 2.9, 9.3], warm, 1.0, 8, behaviour=("Flicker", {"minimumValue": 0.35, "flickerFrequency": 60})),
        light("CorridorMiddle", [0, 2.9, 9.3], warm, 1.1, 8),
        light("CorridorEast", [10.0, 2.9, 9.3], warm, 1.0, 8),
        light("ClassroomLamp", [9.0, 2.9, 16.0], warm, 1.2, 9, behaviour=("FlickerBehavior", {
            "currentStay": "StayBright", "chanceToFlicker": 0.01, "maxFlickerTime": 0.5})),
        light("ClassroomMoon", [13.0, 2.0, 15.0], cold, 0.6, 7),
        light("OfficeLamp", [-7.95, 1.15, 14.65], [1.0, 0.72, 0.45], 1.3, 7, behaviour="Candle"),
        light("AssemblyMoon", [-10.0, 2.4, 1.2], cold, 0.8, 10),
        light("CloakroomLamp", [10.5, 2.9, 4.0], [0.85, 0.8, 0.7], 0.7, 8,
              behaviour=("HorrorFlicker", {"minimumValue": 0.3})),
    ], static=False)


def scare(name, position, size, clip, extra=()):
    return kit.trigger(name, position, size, [
        part("AudioSource", {"playOnAwake": False, "spatialBlend": 0.5, "volume": 0.9}),
        part("Eventer", {"atStage": STAGE}), part("Event_Audio", {"_Clip": clip}), *extra])


def triggers():
    return [
        kit.speech("GoalLine", [0, 1, 1.5], [3.0, 2, 2.0],
                   "Mira's old school. Her class register is in the headmistress's office.", STAGE,
                   extra=[kit.crossing_cue("GhostCrossing")]),
        kit.ghost_crossing("GhostCrossing", (4.5, 0, 9.6), (-4.6, 0, 9.6)),
        kit.speech("OfficeLine", [-7.0, 1, 9.3], [2.0, 2, 2.2],
                   "The headmistress's office. Locked. The porter's note said the key is in the classroom.", STAGE),
        kit.speech("ClassroomLine", [6.0, 1, 11.6], [1.6, 2, 1.4],
                   "Her classroom. The teacher's desk is by the blackboard.", STAGE),
        scare("LightsOut", [-3.0, 1, 9.3], [1.4, 2, 2.2], "sounds/switch.wav",
              [part("Event_ObjectSwitch", {"_TargetObject": "Lights/CorridorMiddle", "_State": False})]),
        scare("Chalk", [9.0, 1, 17.9], [2.4, 2, 0.8], "sounds/ghost_view_2.wav",
              [part("Event_ObjectSwitch", {"_TargetObject": "ChalkWriting", "_State": True})]),
        scare("OfficeFace", [-8.0, 1, 13.0], [2.0, 2, 1.0], "sounds/ghost_view_3.wav",
              [part("Event_JumpScare", {"_TargetObject": "JumpScare", "_delay": 0.1, "_time": 0.5})]),
    ]


def scene():
    desk_parts, objects_group = objects()
    return [
        kit.management(STAGE),
        kit.environment([0.2, 0.19, 0.21]),
        building(),
        furniture(),
        desk_parts,
        chalk_writing(),
        lights(),
        kit.sound("Music1", "sounds/music/school.ogg", volume=0.45),
        kit.sound("Ambience", "sounds/ambience/school.ogg", volume=0.6, play=True),
        kit.sound("Losing", "sounds/ghost_end.wav", loop=False),
        kit.respawn([2.5, kit.PLAYER_HEIGHT, 2.0]),
        *kit.ghost([-12.0, 0.5, 3.0], [(-14.0, 0, 2.0), (-11.0, 0, 6.5), (-9.0, 0, 1.5), (-12.0, 0, 9.3)]),
        objects_group,
        *triggers(),
        kit.jump_scare(),
        kit.player([0, kit.PLAYER_HEIGHT, 1.2]),
    ]


if __name__ == "__main__":
    kit.write_scene("Level_5", scene())
