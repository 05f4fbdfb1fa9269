#!/usr/bin/env python3
"""Writes content/scenes/Props.json: the test level of the props. Every template in
content/templates/props stands on a lit floor, in rows of six along +z in name order, each with a
label in front of it naming it; the player starts at the south end looking along the rows.

    python3 tools/make_props_level.py [CONTENT_DIR]     (default: content)
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))
import kit  # noqa: E402

PER_ROW = 6
SPACING = 3.2
ROW = 3.6


def templates(content):
    folder = os.path.join(content, "templates", "props")
    return sorted(name[:-5] for name in os.listdir(folder) if name.endswith(".json"))


def label(name, x, z):
    # A label reads from the south: its forward axis points away from the reader.
    return {"name": "Label" + name, "position": [x, 0.12, z - 1.3],
            "components": [kit.part("Text3D", {"text": name, "fontSize": 20, "characterSize": 0.05,
                                               "color": [0.95, 0.9, 0.75, 1]})]}


def scene(names):
    rows = (len(names) + PER_ROW - 1) // PER_ROW
    width = PER_ROW * SPACING
    depth = rows * ROW + 4
    props, labels, lamps = [], [], []
    for k, name in enumerate(names):
        x = (k % PER_ROW - (PER_ROW - 1) / 2) * SPACING
        z = 2 + (k // PER_ROW) * ROW
        props.append(kit.prop(name, f"templates/props/{name}", [x, 0, z]))
        labels.append(label(name, x, z))
    for r in range(rows):
        for x in (-width / 4, width / 4):
            lamps.append(kit.light(f"Lamp{r}{'W' if x < 0 else 'E'}", [x, 3.2, 1 + r * ROW],
                                   [1.0, 0.85, 0.65, 1], intensity=1.4, range_=8))
    floor = kit.slab("Floor", -width / 2, -5, width / 2, depth, 0, "materials/Floor.json")
    return [
        kit.management(-1, loadable=False),
        kit.environment([0.2, 0.2, 0.22]),
        kit.group("Ground", [floor]),
        kit.group("Props", props),
        {"name": "Labels", "children": labels},
        {"name": "Lights", "children": lamps},
        kit.player([0, kit.PLAYER_HEIGHT, -3.0]),
    ]


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    kit.write_scene("Props", scene(templates(content)), content)


if __name__ == "__main__":
    main()
