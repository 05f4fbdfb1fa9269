"""Building blocks for the story's level generators in this folder: each generator composes its
scene from these and writes it with `write_scene`, so every level follows one layout:

    Management (tag "Management": Management + Stages), Environment, the level's static geometry,
    Lights, sound objects ("Music1", "Losing", "End"), "RespawnPosition", the ghost and its
    "GhostPositions", "Objects" (tag "Objects": doors, drawers, items, stage objects, enemies),
    triggers, and the player last.

Units are metres; +y is up; a yaw turns about +y in degrees. Walls are boxes: `wall` runs along x
or z between two ends and leaves gaps for doorways, so rooms are laid out as plans of segments.
"""
import json
import os
import sys

SUBTITLE = "Player/Interface/Subtitle"
PLAYER_WEAPON = "Player/Head/Eyes/Camera/Weapon"
DOOR_HEIGHT = 2.2
# The player's capsule centre stands this high above the floor it is placed on.
PLAYER_HEIGHT = 0.98


def part(kind, fields=None):
    return {"type": kind, "fields": fields or {}}


def box(name, position, scale, material, static=True, collider=True, layer=None, tag=None, rotation=None):
    """A box mesh; static boxes with colliders make the walkable floor of the navigation mesh. With
    no material it is a collider alone (an unseen barrier, a floor under water)."""
    components = [part("MeshRenderer", {"primitive": "Box", "material": material})] if material else []
    if collider:
        components.append(part("BoxCollider"))
    o = {"name": name, "static": static, "position": list(position), "scale": list(scale), "components": components}
    if rotation:
        o["rotation"] = list(rotation)
    if layer:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    return o


def group(name, children, static=True, position=None, tag=None):
    o = {"name": name, "static": static, "children": children}
    if position:
        o["position"] = list(position)
    if tag:
        o["tag"] = tag
    return o


def prop(name, template, position, yaw=0, scale=None):
    """A copy of a template (furniture and other props live in content/templates/props: origin at
    the floor centre of the prop, its front towards -z, so yaw 180 turns it to face +z)."""
    o = {"name": name, "template": template, "position": list(position), "rotation": [0, yaw, 0]}
    if scale:
        o["scale"] = list(scale)
    return o


def prop_model(name, model, position=(0, 0, 0), yaw=0):
    """A prop's drawn model alone ("MusicBox": content/models/props/MusicBox.gltf), without the
    template's colliders: the look of an interactable that stays where it stands (a story object),
    which brings its own collider. Same origin and front as the templates."""
    return {"name": name, "template": f"models/props/{model}.gltf", "position": list(position), "rotation": [0, yaw, 0]}


def wall(name, axis, start, end, at, material, floor=0.0, height=3.0, thickness=0.2, openings=()):
    """A straight wall along `axis` ("x" or "z") from `start` to `end`, its middle at `at` on the
    other axis, standing on `floor`. `openings` are (centre, width[, top]) doorways or windows
    along the wall: (centre, width) is a door of DOOR_HEIGHT; (centre, width, bottom, top) a window.
    Lintels and sills fill the rest, so every wall is a few boxes."""
    parts = []
    cursor = start
    cuts = sorted(openings, key=lambda o: o[0])

    def segment(label, a, b, y0, y1):
        if b - a < 1e-3 or y1 - y0 < 1e-3:
            return
        mid, length = (a + b) / 2, b - a
        if axis == "x":
            position, scale = [mid, floor + (y0 + y1) / 2, at], [length, y1 - y0, thickness]
        else:
            position, scale = [at, floor + (y0 + y1) / 2, mid], [thickness, y1 - y0, length]
        parts.append(box(f"{name}{label}{len(parts) + 1}", position, scale, material))

    for cut in cuts:
        centre, width = cut[0], cut[1]
        bottom, top = (cut[2], cut[3]) if len(cut) == 4 else (0.0, DOOR_HEIGHT)
        segment("", cursor, centre - width / 2, 0, height)
        segment("Below", centre - width / 2, centre + width / 2, 0, bottom)
        segment("Above", centre - width / 2, centre + width / 2, top, height)
        cursor = centre + width / 2
    segment("", cursor, end, 0, height)
    return parts


def slab(name, x0, z0, x1, z1, y, material, thickness=0.2):
    """A floor or ceiling slab whose top lies at y."""
    return box(name, [(x0 + x1) / 2, y - thickness / 2, (z0 + z1) / 2], [x1 - x0, thickness, z1 - z0], material)


def stairs(name, x, z0, z1, floor, top, width, material, steps=None):
    """A straight flight of steps climbing along +z from z0 (at `floor`) to z1 (at `top`), centred
    on x. Steps stay under the player's step height (0.3 m)."""
    rise = top - floor
    count = steps or max(2, int(rise / 0.18 + 0.999))
    run = (z1 - z0) / count
    children = []
    for k in range(count):
        height = rise * (k + 1) / count
        children.append(box(f"{name}Step{k + 1}", [x, floor + height / 2, z0 + run * (k + 0.5)], [width, height, run], material))
    return group(name, children)


def light(name, position, color, intensity=1.2, range_=8, kind="Point", behaviour=None, extra=None):
    """behaviour: None, an animated light's kind ("Candle", "HorrorFlicker", ...) or (kind, fields)."""
    components = [part("Light", {"type": kind, "color": list(color), "intensity": intensity, "range": range_, **(extra or {})})]
    if behaviour:
        animation, fields = (behaviour, {}) if isinstance(behaviour, str) else behaviour
        components.append(part(animation, fields))
    return {"name": name, "position": list(position), "components": components}


def management(stage, loadable=True):
    return {"name": "Management", "tag": "Management", "components": [
        part("Management", {"Stage": stage, "loadableStage": loadable}), part("Stages")]}


def environment(ambient, intensity=1.0, fog=None):
    """fog: None, or (colour, density) for exponential fog."""
    fields = {"ambientLight": list(ambient), "ambientIntensity": intensity}
    if fog:
        fields.update({"fogMode": "Exponential", "fogColor": list(fog[0]), "fogDensity": fog[1]})
    return {"name": "Environment", "components": [part("Environment", fields)]}


def sound(name, clip, volume=0.5, loop=True, play=False, position=None, spatial=0.0):
    """A sound object; "Music1" is started by the stage scripts, "Losing" by the death sequence."""
    o = {"name": name, "components": [part("AudioSource", {
        "clip": clip, "volume": volume, "loop": loop, "playOnAwake": play, "spatialBlend": spatial})]}
    if position:
        o["position"] = list(position)
    return o


def player(position, yaw=0, camera=None):
    """The player; camera lists components for the player's own camera (image filters)."""
    o = {"name": "Player", "template": "templates/Player", "position": list(position), "rotation": [0, yaw, 0]}
    if camera:
        o["children"] = [{"name": "Head/Eyes/Camera", "components": camera}]
    return o


def screen_rain(color=(0.2, 0.23, 0.28), speed=3.0, drops=5, slant=0.12, brightness=0.0002):
    """Rain streaking down the view, faint enough to leave the place readable behind it."""
    return part("D2RainsPE", {"Shader": "shaders/D2Rains.frag", "Color": list(color), "Speed": speed,
                              "Direction": slant, "Zoom": 1.6, "ParticleMultiplier": drops, "LuminanceAdder": brightness})


def respawn(position):
    return {"name": "RespawnPosition", "tag": "RespawnPosition", "position": list(position)}


def call(target, kind, method, *args):
    entry = {"target": target, "type": kind, "method": method}
    if len(args) == 1:
        entry["arg"] = args[0]
    elif args:
        entry["args"] = list(args)
    return entry


def say(text):
    """An event-list entry that shows a subtitle line."""
    return call(SUBTITLE, "Subtitle", "NewSubtitle", text)


def go_to_stage(stage):
    return call("Management", "Management", "GoToStage", stage)


def trigger(name, position, size, components, children=None, walk_in=True):
    """An event trigger volume; walk_in adds EventerCollision (the player walks into it)."""
    parts = [part("BoxCollider", {"isTrigger": True, "size": list(size)}), *components]
    if walk_in:
        parts.append(part("EventerCollision"))
    return {"name": name, "layer": "Ignore Raycast", "position": list(position), "components": parts,
            "children": children or []}


def stage_gate(name, at_stage, position, size=(1.6, 2.0, 1.6), actions=()):
    """Walking in at `at_stage` moves the story to the next stage (running `actions` first)."""
    fields = {"atStage": at_stage, "goToNextStage": True}
    if actions:
        fields["_Action"] = list(actions)
    return trigger(name, position, size, [part("Eventer", fields)])


def speech(name, position, size, text, at_stage=0, extra=()):
    """Walking in shows a subtitle line (once); at_stage limits it to one visit; `extra` adds
    event parts (a ghost_crossing's cue)."""
    fields = {"atStage": at_stage, "_Action": [say(text)]}
    return trigger(name, position, size, [part("Eventer", fields), *extra])


def door(name, position, yaw=0, width=1.0, label="Door", item=None, stage=None):
    """A hinged door (templates/HingedDoor, 1 m wide) turning about its hinge at `position`;
    locked to an item name and/or to a stage when given."""
    fields = {"_Name": label}
    if item:
        fields.update({"locked": True, "itemName": item})
    if stage:
        fields.update({"locked": True, "stageNumber": stage})
    o = {"name": name, "template": "templates/HingedDoor", "position": list(position), "rotation": [0, yaw, 0],
         "components": [part("Interactable", fields)]}
    if width != 1.0:
        o["scale"] = [width, 1, 1]
    return o


def key(name, position, yaw=0):
    """An inventory key; doors and stage objects name it in itemName."""
    return prop(name, "templates/Key", position, yaw)


def stage_object(name, position, label, item=None, stage=None, actions=(), yaw=0):
    """An objStage: using it moves the story to the next stage, once (a second use would move it on
    again while the leaving stage runs); locked to an item (used up) or to the visit's stage when
    given."""
    fields = {"_Name": label, "_PermanentUnlock": False}
    if item:
        fields.update({"locked": True, "itemName": item, "_UseUpItem": True})
    if stage:
        fields.update({"locked": True, "stageNumber": stage})
    if actions:
        fields["actionEvent"] = list(actions)
    return {"name": name, "template": "templates/StageObject", "position": list(position), "rotation": [0, yaw, 0],
            "components": [part("Interactable", fields)]}


def ghost(position, points):
    """The level's ghost and its wander points (floor positions)."""
    return [
        {"name": "Ghost", "template": "templates/Ghost", "position": list(position)},
        {"name": "GhostPositions", "tag": "GhostPositions", "children": [
            {"name": f"Point{k}", "position": list(p)} for k, p in enumerate(points, start=1)]},
    ]


def ghost_crossing(name, start, end):
    """The ghost seen before she hunts: her figure walking across the player's view from `start`
    to `end` (points on the floor) once a trigger gives its cue (crossing_cue), and gone at the
    end, which should lie where the view loses her (in the trees, behind a wall). She neither
    sees nor touches the player on the way: it is the level's ghost only to look at."""
    return {"name": name, "template": "templates/GhostCrossing", "position": list(start), "children": [
        {"name": "Walker", "components": [part("EnemyWalker", {"targetTrans": f"{name}/Target"})]},
        {"name": "Target", "position": [e - s for e, s in zip(end, start)]}]}


def crossing_cue(name):
    """The event part that starts a ghost_crossing of that name."""
    return part("Event_ObjectSwitch", {"_TargetObject": name, "_State": True})


def enemy(name, position, yaw=0):
    return {"name": name, "template": "templates/Enemy", "position": list(position), "rotation": [0, yaw, 0]}


def note(name, position, text, label="Note", yaw=0, material="materials/Ceiling.json"):
    """A sheet lying flat (writing up) that the player picks up to read: objWatchable holds it
    upright before the eyes. Lines of `text` are split by newlines; keep them short."""
    return {"name": name, "position": list(position), "rotation": [90, yaw, 0], "components": [
        part("BoxCollider", {"size": [0.21, 0.28, 0.01]}),
        part("Interactable", {"_Name": label, "_IconTemplate": {"template": "templates/InteractionIcon"}}),
        part("objWatchable")], "children": [
        {"name": "Sheet", "scale": [0.21, 0.28, 0.004],
         "components": [part("MeshRenderer", {"primitive": "Box", "material": material})]},
        # Text reads from behind its forward axis: the sheet's face toward -z.
        {"name": "Writing", "position": [0, 0, -0.004],
         "components": [part("Text3D", {"text": text, "fontSize": 24, "characterSize": 0.0052, "color": [0.12, 0.1, 0.09, 1]})]}]}


def jump_scare(name="JumpScare", texture="textures/jumpscare.png"):
    """A full-screen picture for Event_JumpScare (`_TargetObject`), switched off until it strikes."""
    return {"name": name, "components": [part("Canvas", {"mode": "ScreenSpace", "referenceHeight": 720, "sortOrder": 30})],
            "children": [{"name": "Face", "components": [part("Picture", {"texture": texture, "size": [1500, 1500],
                                                                           "raycastTarget": False})]}]}


def pistol(name, position, yaw=0, ammunition=8, actions=(), path=None):
    """The pistol lying in a level: a hand item whose action shows the player's gun and loads it with
    the cartridges the pistol holds (its objAmmo), which it gives once. `path` is its object path in
    the scene (default "Objects/NAME")."""
    return {"name": name, "position": list(position), "rotation": [0, yaw, 0], "components": [
        part("BoxCollider", {"center": [0, 0.05, 0.02], "size": [0.05, 0.11, 0.22]}),
        part("PhysicsBody", {"mass": 1}),
        part("objAmmo", {"_AmmunitionAmount": ammunition}),
        part("Interactable", {"_Name": "Pistol", "_IconTemplate": {"template": "templates/InteractionIcon"},
                              "_IconPosition": [0, -0.6, 0], "actionEvent": [
            call(PLAYER_WEAPON, "Gun", "Activate"), call(PLAYER_WEAPON, "Gun", "AddAmmoFromBox", path or f"Objects/{name}"),
            *actions]}),
        part("objItemHands", {"_HandPosition": [0, 0, 0], "_HandRotation": [0, 90, 0]})], "children": [
        box("Slide", [0, 0.075, 0.03], [0.035, 0.035, 0.19], "materials/Metal.json", static=False, collider=False),
        box("Grip", [0, 0.03, -0.04], [0.032, 0.08, 0.045], "materials/Plastic.json", static=False, collider=False,
            rotation=[-12, 0, 0])]}


def ammo_box(name, position, amount=8, yaw=0, path=None):
    """A box of cartridges; its action hands them to the player's gun. `path` is its object path
    in the scene (default "Objects/NAME")."""
    return {"name": name, "position": list(position), "rotation": [0, yaw, 0], "scale": [0.2, 0.12, 0.14], "components": [
        part("MeshRenderer", {"primitive": "Box", "material": "materials/Crate.json"}), part("BoxCollider"),
        part("objAmmo", {"_AmmunitionAmount": amount}),
        part("Interactable", {"_Name": "Ammunition", "_DestroyAfter": True,
                              "_IconTemplate": {"template": "templates/InteractionIcon"}, "_IconPosition": [0, -0.6, 0],
                              "actionEvent": [call(PLAYER_WEAPON, "Gun", "AddAmmoFromBox", path or f"Objects/{name}")]})],
        # Text reads from behind its forward axis: the count faces whoever looks at the box's -z side.
        "children": [{"name": "Count", "position": [0, 0, -0.51], "components": [
            part("Text3D", {"text": str(amount), "characterSize": 0.4, "fontSize": 48, "color": [0.95, 0.9, 0.7, 1]})]}]}


def write_materials(content, folder, materials):
    """Writes content/materials/FOLDER/NAME.json, a Standard material for each name -> properties."""
    path = os.path.join(content, "materials", folder)
    os.makedirs(path, exist_ok=True)
    for name, properties in materials.items():
        with open(os.path.join(path, name + ".json"), "w") as f:
            json.dump({"shader": "Standard", "properties": properties}, f)
            f.write("\n")


def write_scene(name, objects, content=None):
    """Writes content/scenes/NAME.json; the content folder is the first argument or "content"."""
    root = content or (sys.argv[1] if len(sys.argv) > 1 else "content")
    path = os.path.join(root, "scenes", name + ".json")
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")
    print(path)
