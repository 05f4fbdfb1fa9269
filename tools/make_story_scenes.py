#!/usr/bin/env python3
"""Writes the placeholder story scene: the excursion "Level_5".

Each level is one lit room with the game manager and its director, the player, the level music
and a gate of event triggers: walking into it moves the story to the next stage (the visit ends).
The real levels replace these; until then the story runs end to end through them.

    python3 tools/make_story_scenes.py [CONTENT_DIR]     (default: content)
"""
import json
import os
import sys


def box(name, position, scale, material):
    return {"name": name, "static": True, "position": position, "scale": scale,
            "components": [{"type": "MeshRenderer", "fields": {"primitive": "Box", "material": material}},
                           {"type": "BoxCollider"}]}


def room(wall_material):
    return {"name": "Room", "static": True, "children": [
        box("Floor", [0, -0.25, 0], [8, 0.5, 8], "materials/Floor.json"),
        box("Ceiling", [0, 3.1, 0], [8.4, 0.2, 8.4], "materials/Ceiling.json"),
        box("WallSouth", [0, 1.5, -4.1], [8.4, 3, 0.2], wall_material),
        box("WallNorth", [0, 1.5, 4.1], [8.4, 3, 0.2], wall_material),
        box("WallWest", [-4.1, 1.5, 0], [0.2, 3, 8.4], wall_material),
        box("WallEast", [4.1, 1.5, 0], [0.2, 3, 8.4], wall_material),
    ]}


def label(name, text, position):
    return {"name": name, "position": position, "components": [
        {"type": "Text3D", "fields": {"text": text, "characterSize": 0.06, "fontSize": 48,
                                      "color": [0.9, 0.85, 0.75, 1]}}]}


def eventer(name, at_stage):
    """A trigger volume the player walks into: at `at_stage` it moves the story to the next stage."""
    fields = {"atStage": at_stage, "goToNextStage": True}
    return {"name": name, "layer": "Ignore Raycast", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [1.4, 2, 1.4], "isTrigger": True}},
        {"type": "Eventer", "fields": fields},
        {"type": "EventerCollision"}]}


def gate(name, x, eventers, text):
    """A glowing slab on the floor under its event triggers, labelled on the wall behind it."""
    return {"name": name, "position": [x, 0, 2.6], "children": [
        {"name": "Marker", "position": [0, 0.02, 0], "scale": [1.4, 0.04, 1.4],
         "components": [{"type": "MeshRenderer", "fields": {"primitive": "Box", "material": "materials/Gate.json"}}]},
        label("Label", text, [0, 2.1, 1.3])] + eventers}


def common(stage, loadable, wall_material, light_color):
    return [
        {"name": "Management", "tag": "Management", "components": [
            {"type": "Management", "fields": {"Stage": stage, "loadableStage": loadable}}, {"type": "Stages"}]},
        {"name": "Environment", "components": [
            {"type": "Environment", "fields": {"ambientLight": [0.2, 0.19, 0.22], "ambientIntensity": 1}}]},
        room(wall_material),
        {"name": "Lights", "children": [
            {"name": "RoomLight", "position": [0, 2.7, 0], "components": [
                {"type": "Light", "fields": {"type": "Point", "color": light_color, "intensity": 1.6, "range": 9}}]}]},
        {"name": "Music1", "components": [
            {"type": "AudioSource", "fields": {"clip": "sounds/drone.wav", "volume": 0.5, "loop": True,
                                               "playOnAwake": False, "spatialBlend": 0}}]},
        {"name": "Player", "template": "templates/Player", "position": [0, 0.98, -2]},
    ]


# Scene, its first stage, the visit stages its gate ends, the text over the gate, the light's colour.
LEVELS = [
    ("Level_5", 15, [15], "Excursion 4: back to the house", [0.9, 0.75, 1]),
]


def level(name, stage, visits, text, light):
    eventers = [eventer("EndOfVisit%d" % visit, visit) for visit in visits]
    return {"objects": common(stage, True, "materials/Wall.json", light) +
            [label("Title", name, [0, 2.4, 3.95]), gate("Gate", 0, eventers, text)]}


def write(path, scene):
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    scenes = os.path.join(content, "scenes")
    for name, stage, visits, text, light in LEVELS:
        write(os.path.join(scenes, name + ".json"), level(name, stage, visits, text, light))
    with open(os.path.join(content, "materials", "Gate.json"), "w") as f:
        json.dump({"shader": "Standard", "properties": {"_Color": [0.2, 0.5, 0.45], "_EmissionColor": [0.1, 0.6, 0.5]}}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
