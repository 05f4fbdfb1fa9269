#!/usr/bin/env python3
"""Writes "Level_3", the second excursion (stage 7): the closed hospital at night with the power
off. The pistol lies on the reception counter; a spare fuse in the cabinet ward (Ward C); the
fuse box at the far end of the basement corridor takes it (the stage object, locked to "Fuse").
Walking enemies keep their posts in the corridors; the ghost paces the isolation ward behind its
closed door, and as the player comes in her figure crosses the far end of the reception.

Plan (metres; ground floor at y 0, basement at y -3.2; +z ahead of the player at the start):
    reception   x -6..6,    z 0..10     counter with the pistol and the maintenance note
    corridor    x -1.2..1.2, z 10..42   wards either side; the stairwell door at its north end
    wards       A x -9..-1.2, z 10..20 (west), B x 1.2..9 (east), C z 20..30 (west, the fuse),
                D z 20..30 (east, isolation: the ghost)
    stairwell   x 1.2..3.4, the stairs down from z 40 (ground) to z 34 (basement)
    basement    x 1.2..3.4, z 12..34    the corridor south to the fuse box

    python3 tools/levels/level_3.py [CONTENT_DIR]     (default: content)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kit import (ammo_box, box, call, crossing_cue, door, enemy, environment, ghost, ghost_crossing, group,  # noqa: E402
                 jump_scare, light, management,
                 note, part, pistol, player, prop, respawn, say, slab, sound, speech, stage_object, stairs, trigger,
                 wall, write_scene)

STAGE = 7
HEIGHT = 3.2
BASEMENT = -3.2
TILES = "materials/surfaces/HospitalTiles.json"
PLASTER = "materials/surfaces/Plaster.json"
WALL_TILES = "materials/surfaces/Tiles.json"
CONCRETE = "materials/surfaces/Concrete.json"
RUST = "materials/surfaces/RustedMetal.json"
CEILING = "materials/Ceiling.json"
FIXTURE = "materials/LampGlass.json"
DEAD_FIXTURE = "materials/Plastic.json"
STRIP = [0.78, 0.88, 1.0]
WARD_DOOR_Z = {"A": 15.0, "B": 15.0, "C": 25.0, "D": 25.0}
STAIR_DOOR_Z = 41.0
FUSE_BOX_Z = 12.1


def floors():
    """Floor slabs per room (each lit by its own lamps), one ceiling over the ground floor, the
    basement's floor under the stairs' foot."""
    return group("Floors", [
        slab("ReceptionFloor", -6, 0, 6, 10, 0, TILES),
        slab("CorridorFloor", -1.2, 10, 1.2, 42, 0, TILES),
        slab("WardAFloor", -9, 10, -1.2, 20, 0, TILES),
        slab("WardBFloor", 1.2, 10, 9, 20, 0, TILES),
        slab("WardCFloor", -9, 20, -1.2, 30, 0, TILES),
        slab("WardDFloor", 1.2, 20, 9, 30, 0, TILES),
        slab("OverBasement", 1.2, 30, 3.4, 34, 0, CONCRETE),
        slab("Landing", 1.2, 40, 3.4, 42, 0, CONCRETE),
        slab("Ceiling", -9.2, -0.2, 9.2, 42.2, HEIGHT + 0.2, CEILING),
        slab("BasementFloor", 1.2, 12, 3.4, 34, BASEMENT, CONCRETE),
        stairs("BasementStairs", 2.3, 34, 40, BASEMENT, 0, 2.0, CONCRETE)])


def walls():
    w = lambda *a, **k: wall(*a, height=HEIGHT, **k)
    door_gap = 1.2
    parts = [
        # Reception: the boarded entrance behind the player, the corridor ahead.
        *w("ReceptionSouth", "x", -6, 6, 0, PLASTER, openings=[(0, 2.0, 0.0, 2.4)]),
        *w("ReceptionWest", "z", 0, 10, -6, PLASTER, openings=[(5, 1.4, 1.0, 2.2)]),
        *w("ReceptionEast", "z", 0, 10, 6, PLASTER, openings=[(5, 1.4, 1.0, 2.2)]),
        *w("WardsSouth", "x", -9, 9, 10, PLASTER, openings=[(0, 2.4)]),
        *w("WardsWest", "z", 10, 30, -9, WALL_TILES),
        *w("WardsEast", "z", 10, 30, 9, WALL_TILES),
        *w("WardsMiddleWest", "x", -9, -1.2, 20, WALL_TILES),
        *w("WardsMiddleEast", "x", 1.2, 9, 20, WALL_TILES),
        *w("WardsNorthWest", "x", -9, -1.2, 30, WALL_TILES),
        *w("WardsNorthEast", "x", 1.2, 9, 30, WALL_TILES),
        *w("CorridorWest", "z", 10, 42, -1.2, PLASTER,
           openings=[(WARD_DOOR_Z["A"], door_gap), (WARD_DOOR_Z["C"], door_gap)]),
        *w("CorridorEast", "z", 10, 42, 1.2, PLASTER,
           openings=[(WARD_DOOR_Z["B"], door_gap), (WARD_DOOR_Z["D"], door_gap), (STAIR_DOOR_Z, door_gap)]),
        *w("CorridorNorth", "x", -1.2, 3.4, 42, PLASTER),
        *w("StairwellEast", "z", 30, 42, 3.4, CONCRETE),
        *w("StairwellSouth", "x", 1.2, 3.4, 34, CONCRETE),
        box("EntranceBoards", [0, 1.2, 0.05], [2.0, 2.4, 0.1], "materials/Wood.json"),
        # The basement corridor and the stairwell below ground.
        *wall("BasementWest", "z", 12, 40, 1.2, CONCRETE, floor=BASEMENT, height=-BASEMENT),
        *wall("BasementEast", "z", 12, 40, 3.4, CONCRETE, floor=BASEMENT, height=-BASEMENT),
        *wall("BasementSouth", "x", 1.2, 3.4, 12, CONCRETE, floor=BASEMENT, height=-BASEMENT)]
    return group("Walls", parts)


def reception():
    return group("Reception", [
        box("Counter", [-3.2, 0.55, 6.0], [3.4, 1.1, 0.7], "materials/Wood.json"),
        box("CounterTop", [-3.2, 1.12, 6.0], [3.6, 0.04, 0.8], "materials/surfaces/WoodFloor.json", collider=False),
        prop("DeskChair", "templates/props/Chair", (-3.6, 0, 7.0), yaw=190),
        prop("Files", "templates/props/FileCabinet", (-5.5, 0, 8.8), yaw=90),
        prop("Bench1", "templates/props/Bench", (4.5, 0, 3.0), yaw=-90),
        prop("Bench2", "templates/props/Bench", (4.5, 0, 6.5), yaw=-90),
        prop("Wheelchair", "templates/props/Wheelchair", (2.2, 0, 8.6), yaw=200),
        prop("Plant", "templates/props/Barrel", (-5.4, 0, 0.6))])


def ward_beds(label, x_wall, z0, side):
    """Three beds along the outer wall, their heads to it."""
    x = x_wall - side * 1.1
    return [prop(f"{label}Bed{k + 1}", "templates/props/HospitalBed", (x, 0, z0 + 2.0 + 3.0 * k), yaw=90 * side)
            for k in range(3)]


def wards():
    parts = [*ward_beds("WardA", -9, 10, -1), *ward_beds("WardB", 9, 10, 1),
             *ward_beds("WardC", -9, 20, -1), *ward_beds("WardD", 9, 20, 1),
             prop("WardADesk", "templates/props/Desk", (-5.0, 0, 10.5)),
             prop("WardACabinet", "templates/props/Cabinet", (-3.0, 0, 10.35)),
             prop("WardBDesk", "templates/props/Desk", (5.0, 0, 10.5)),
             prop("WardBLocker", "templates/props/Locker", (3.0, 0, 10.4)),
             prop("WardCCabinet", "templates/props/Cabinet", (-4.2, 0, 29.7), yaw=180),
             prop("WardCDesk", "templates/props/Desk", (-2.6, 0, 29.5), yaw=180),
             prop("WardDWheelchair", "templates/props/Wheelchair", (4.0, 0, 27.5), yaw=60),
             # The shape under the sheet in the last bed of Ward B.
             box("Patient", [7.9, 0.72, 19.0], [0.5, 0.25, 1.6], "materials/Wax.json", collider=False)]
    return group("Wards", parts)


def basement():
    parts = [box(f"Pipe{k + 1}", [x, -0.45, 23], [0.14, 0.14, 22], RUST, collider=False) for k, x in enumerate((1.45, 1.7))]
    parts += [prop("Crates", "templates/props/Boxes", (3.0, BASEMENT, 27.0), yaw=90),
              prop("OldChair", "templates/props/Wheelchair", (1.7, BASEMENT, 17.5), yaw=120),
              prop("FuseBox", "templates/props/FuseBox", (2.3, BASEMENT + 0.95, FUSE_BOX_Z), yaw=180)]
    return group("Basement", parts)


def strip(name, position, animation=None, dead=False):
    """A ceiling strip lamp; without power most hang dark, some still flicker on the emergency line."""
    x, y, z = position
    parts = [box("Fixture", [0, 0, 0], [0.18, 0.05, 1.2], DEAD_FIXTURE if dead else FIXTURE, collider=False)]
    if not dead:
        parts.append(light("Light", [0, -0.3, 0], STRIP, intensity=1.1, range_=7, behaviour=animation))
    return group(name, parts, position=(x, y, z))


def lights():
    ceiling = HEIGHT - 0.05
    lamps = [strip("ReceptionLamp1", (-2.5, ceiling, 4.0), "Flicker"), strip("ReceptionLamp2", (2.5, ceiling, 4.0), dead=True),
             strip("ReceptionLamp3", (0, ceiling, 8.0), ("FlickerBehavior", {"chanceToFlicker": 0.03, "maxFlickerTime": 0.6}))]
    for k, z in enumerate((12, 16.5, 21, 25.5, 30, 34.5, 39)):
        kind = ("HorrorFlicker", None, ("Flicker", {"minimumValue": 0.3}), None, "HorrorFlicker", None, "Flicker")[k]
        lamps.append(strip(f"CorridorLamp{k + 1}", (0, ceiling, z), kind, dead=kind is None))
    lamps += [strip("WardALamp", (-5, ceiling, 15), "Flicker"), strip("WardBLamp", (5, ceiling, 15), "HorrorFlicker"),
              strip("WardCLamp", (-5, ceiling, 25), ("Flicker", {"minimumValue": 0.4})), strip("WardDLamp", (5, ceiling, 25), dead=True)]
    basement_ceiling = -0.25
    # The emergency lamps below shine down only, so none of their red climbs through the floors.
    down = lambda name, position, range_: {**light(name, position, [1, 0.2, 0.12], intensity=1.4, range_=range_, kind="Spot",
                                                   behaviour="CalmEmergency", extra={"spotAngle": 120}), "rotation": [90, 0, 0]}
    lamps += [down("StairLight", [2.3, 3.0, 37], 7),
              down("BasementEmergency1", [2.3, basement_ceiling - 0.1, 30], 5),
              down("BasementEmergency2", [2.3, basement_ceiling - 0.1, 20], 5),
              strip("BasementLamp", (2.3, basement_ceiling, 14.5), ("FlickerBehavior", {"chanceToFlicker": 0.05, "maxFlickerTime": 1.0})),
              # Moonlight through the reception's windows and the isolation ward's glow.
              light("MoonWest", [-5.2, 1.8, 5], [0.45, 0.55, 0.85], intensity=0.7, range_=6),
              light("MoonEast", [5.2, 1.8, 5], [0.45, 0.55, 0.85], intensity=0.7, range_=6),
              light("IsolationGlow", [5, 1.2, 25], [0.5, 0.6, 0.9], intensity=0.6, range_=7)]
    return group("Lights", lamps, static=False)


MAINTENANCE = """MAINTENANCE - NIGHT

The main fuse in the
basement box has gone
again. Lights are on
the emergency line.

Spare fuses: Ward C,
the cabinet desk.
- J."""

ISOLATION = """WARD D - ISOLATION

Keep this door shut.
Do not answer her."""


def fuse(name, position):
    """The spare fuse: an inventory item the fuse box names."""
    return {"name": name, "position": list(position), "rotation": [0, 90, 0], "components": [
        part("BoxCollider", {"size": [0.08, 0.06, 0.2]}),
        part("AudioSource", {"playOnAwake": False, "spatialBlend": 1}),
        part("Interactable", {"_IconTemplate": {"template": "templates/InteractionIcon"}, "_IconPosition": [0, -0.6, 0],
                              "actionEvent": [say("A fuse. Now the box in the basement.")]}),
        part("Interactable_Audio", {"_ActionClip": "sounds/item_pickup.wav"}),
        part("objItemInventory", {"_GrabPosition": [0, 0.5, 0], "_GrabRotation": [0, 0, 0], "_InventoryRotation": [0, 0, 0]})],
        "children": [
            {"name": "Body", "rotation": [90, 0, 0], "scale": [0.05, 0.07, 0.05],
             "components": [part("MeshRenderer", {"primitive": "Cylinder", "material": "materials/Pottery.json"})]},
            *[{"name": f"Cap{k + 1}", "position": [0, 0, z], "rotation": [90, 0, 0], "scale": [0.055, 0.015, 0.055],
               "components": [part("MeshRenderer", {"primitive": "Cylinder", "material": "materials/Brass.json"})]}
              for k, z in enumerate((-0.075, 0.075))]]}


def objects():
    # The open wards have lost their doors; the isolation ward and the stairwell keep theirs.
    doors = [door("WardDDoor", [1.2, 0, WARD_DOOR_Z["D"] + 0.6], yaw=90, width=1.2, label="Isolation ward"),
             door("StairwellDoor", [1.2, 0, STAIR_DOOR_Z + 0.6], yaw=90, width=1.2, label="Basement stairs")]
    notes = [note("MaintenanceNote", [-2.6, 1.145, 6.05], MAINTENANCE, label="Maintenance note", yaw=180),
             {**note("IsolationNote", [1.09, 1.5, WARD_DOOR_Z["D"] - 1.0], ISOLATION, label="Notice"), "rotation": [0, 90, 0]}]
    pickups = [pistol("Pistol", [-3.9, 1.16, 5.95], yaw=80, ammunition=16,
                      actions=[say("A pistol, loaded, and a spare magazine. Someone was afraid here.")]),
               ammo_box("AmmoReception", [-4.5, 1.2, 6.0]),
               ammo_box("AmmoWardA", [-5.0, 0.83, 10.5]),
               ammo_box("AmmoWardB", [5.0, 0.83, 10.5]),
               fuse("Fuse", [-2.6, 0.8, 29.4])]
    socket = stage_object("FuseSocket", [2.3, BASEMENT + 1.2, FUSE_BOX_Z + 0.18], "Fuse box", item="Fuse",
                          actions=[say("The fuse fits. The lights...")])
    socket.update({"rotation": [90, 0, 0], "scale": [0.18, 0.02, 0.24]})
    socket["components"].append(part("MeshRenderer", {"primitive": "Box", "material": "materials/Plastic.json"}))
    # Posted where a fight has room: the corridor's mouth over the reception, the corridor past the
    # wards, the basement corridor.
    guards = [enemy("CorridorWatcher", [0, 0, 12.0], yaw=180), enemy("StairGuard", [0.3, 0, 33.0], yaw=180),
              enemy("BasementKeeper", [2.3, BASEMENT, 21], yaw=0)]
    return group("Objects", doors + notes + pickups + [socket] + guards, static=False, tag="Objects")


def ghost_and_respawn():
    # The isolation ward holds the ghost; its door stays shut unless the player opens it.
    points = [(3.2, 0, 22), (7.5, 0, 22.5), (3.2, 0, 28.5), (7.5, 0, 28), (5.2, 0, 25)]
    return [respawn([0, 0.98, 2.0]), *ghost([5.2, 0, 25], points)]


def scares():
    arrival = speech("Arrival", [0, 1, 1.5], [3, 2, 3],
                     "The power is off. The fuse box is in the basement, and it needs a fuse.", STAGE,
                     extra=[crossing_cue("GhostCrossing")])
    # As the player comes in, she crosses the far end of the reception, wall to wall, past the
    # corridor's mouth.
    crossing = ghost_crossing("GhostCrossing", (-6.5, 0, 8.2), (6.5, 0, 8.2))
    corridor = speech("CorridorLine", [0, 1, 11.5], [2.2, 2, 1.2], "Something is breathing down the corridor.", STAGE)
    ward_c = speech("WardCLine", [0, 1, WARD_DOOR_Z["C"] - 1.5], [2.2, 2, 1.2], "Ward C. The spare fuses should be in here.", STAGE)
    # A look at the sheet in Ward B.
    sheet = {"name": "SheetLook", "tag": "EventRaycast", "position": [7.9, 0.9, 19.0], "scale": [0.6, 0.5, 1.7],
             "components": [part("BoxCollider"), part("EventerRaycast")]}
    patient = trigger("PatientScare", [7.9, 1, 19.0], [0.1, 0.1, 0.1], [
        part("AudioSource", {"playOnAwake": False}), part("Eventer", {"atStage": STAGE}),
        part("Event_Audio", {"_Clip": "sounds/ghost_view_1.wav"}),
        part("Event_JumpScare", {"_TargetObject": "JumpScare", "_delay": 0.1, "_time": 0.6})], [sheet], walk_in=False)
    # Stepping into Ward C: for a moment the player stands at the fuse box below, then is back.
    vision = trigger("BasementVision", [-2.0, 1, WARD_DOOR_Z["C"]], [1.2, 2, 1.4], [
        part("AudioSource", {"playOnAwake": False}), part("Eventer", {"atStage": STAGE}),
        part("Event_Audio", {"_Clip": "sounds/heartbeat.wav"}),
        part("Event_Teleport", {"_Target": "VisionPoint", "Timer": 1.2})])
    # At the foot of the stairs the door above slams.
    slam = trigger("StairSlam", [2.3, BASEMENT + 1, 32.5], [2.0, 2, 1.0], [
        part("AudioSource", {"playOnAwake": False}),
        part("Eventer", {"atStage": STAGE, "_Action": [say("The door above slammed shut. The fuse box must be at the end.")]}),
        part("Event_Audio", {"_Clip": "sounds/knock.wav"}),
        part("Event_Door", {"_Door": "Objects/StairwellDoor"})])
    safety = {"name": "FloorSafety", "layer": "Ignore Raycast", "position": [0, -7, 21],
              "components": [part("BoxCollider", {"isTrigger": True, "size": [30, 2, 50]}), part("GlitchCheck")]}
    return [arrival, corridor, crossing, ward_c, patient, vision, {"name": "VisionPoint", "position": [2.3, BASEMENT + 0.98, 14.2]}, slam, safety]


def sounds():
    return [sound("Music1", "sounds/music/hospital.ogg", volume=0.45),
            sound("Ambience", "sounds/ambience/hospital.ogg", volume=0.6, play=True),
            sound("Losing", "sounds/ghost_end.wav", loop=False),
            sound("FuseHum", "sounds/hum.wav", volume=0.4, play=True, position=(2.3, BASEMENT + 1.5, 13), spatial=1),
            sound("BasementDrip", "sounds/drip.wav", volume=0.5, play=True, position=(2.8, BASEMENT + 0.5, 26), spatial=1)]


def scene():
    return [management(STAGE),
            # No power: a cold, dim ambient, dark corners, never black.
            environment([0.2, 0.21, 0.25]),
            floors(), walls(), reception(), wards(), basement(),
            lights(), *sounds(),
            *ghost_and_respawn(),
            objects(),
            *scares(),
            jump_scare(),
            player([0, 0.98, 1.5], yaw=0)]


if __name__ == "__main__":
    write_scene("Level_3", scene())
