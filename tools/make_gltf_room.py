#!/usr/bin/env python3
"""Writes content/scenes/GltfRoom.gltf (+ .bin), a small level made as a glTF 2.0 file, and
content/models/Crate.gltf (+ .bin), a prop placed from JSON scenes as {"template": "models/Crate.gltf"}.

Each node carries what a JSON object carries as glTF extras, as Blender's exporter writes custom
properties: tag, layer, static, active, "collider" ("mesh" or "box") and components with their
fields. Every mesh is the same unit cube, sized by its node's scale; glTF is right-handed with +z
towards the viewer, so the room's north wall (the game's +z) sits at glTF -z.

    python3 tools/make_gltf_room.py [CONTENT_DIR]     (default: content)
"""
import json
import math
import os
import struct
import sys

# A unit cube, four vertices a face so each face has its own normal; counter-clockwise fronts.
FACES = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
         ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
         ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]


def cube():
    positions, normals, uvs, indices = [], [], [], []
    for n, u, v in FACES:
        base = len(positions)
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            positions.append(tuple(0.5 * (n[i] + su * u[i] + sv * v[i]) for i in range(3)))
            normals.append(n)
            uvs.append(((su + 1) / 2, (1 - sv) / 2))
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, normals, uvs, indices


def write_model(path, nodes, roots, materials):
    """Writes PATH.gltf and PATH.bin with one cube mesh per material."""
    positions, normals, uvs, indices = cube()
    blob = b"".join(struct.pack("<3f", *p) for p in positions)
    blob += b"".join(struct.pack("<3f", *n) for n in normals)
    blob += b"".join(struct.pack("<2f", *t) for t in uvs)
    blob += b"".join(struct.pack("<H", i) for i in indices)
    count = len(positions)
    views = [{"buffer": 0, "byteOffset": 0, "byteLength": 12 * count},
             {"buffer": 0, "byteOffset": 12 * count, "byteLength": 12 * count},
             {"buffer": 0, "byteOffset": 24 * count, "byteLength": 8 * count},
             {"buffer": 0, "byteOffset": 32 * count, "byteLength": 2 * len(indices)}]
    accessors = [{"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
                  "min": [-0.5] * 3, "max": [0.5] * 3},
                 {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
                 {"bufferView": 2, "componentType": 5126, "count": count, "type": "VEC2"},
                 {"bufferView": 3, "componentType": 5123, "count": len(indices), "type": "SCALAR"}]
    names = list(materials)
    meshes = [{"name": "Cube" + m, "primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2},
                                                    "indices": 3, "material": k}]} for k, m in enumerate(names)]
    doc = {"asset": {"version": "2.0", "generator": "tools/make_gltf_room.py"},
           "scene": 0, "scenes": [{"nodes": roots}], "nodes": nodes,
           "meshes": meshes,
           "materials": [{"name": m, "pbrMetallicRoughness": {"baseColorFactor": materials[m],
                                                              "metallicFactor": 0, "roughnessFactor": 0.9}}
                         for m in names],
           "accessors": accessors, "bufferViews": views,
           "buffers": [{"uri": os.path.basename(path) + ".bin", "byteLength": len(blob)}]}
    with open(path + ".bin", "wb") as f:
        f.write(blob)
    with open(path + ".gltf", "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def y_rotation(degrees):
    """A glTF quaternion [x, y, z, w] turning about +y."""
    half = math.radians(degrees) / 2
    return [0, math.sin(half), 0, math.cos(half)]


def room(content):
    materials = {"Floor": [0.35, 0.33, 0.3, 1], "Wall": [0.55, 0.5, 0.42, 1], "Pillar": [0.45, 0.45, 0.5, 1]}
    mesh = {m: k for k, m in enumerate(materials)}
    nodes = []

    def node(name, **fields):
        nodes.append(dict(name=name, **fields))
        return len(nodes) - 1

    def solid(name, kind, translation, scale, collider, rotation=None, **extras):
        fields = {"mesh": mesh[kind], "translation": translation, "scale": scale,
                  "extras": dict(static=1, collider=collider, **extras)}
        if rotation:
            fields["rotation"] = rotation
        return node(name, **fields)

    parts = [solid("Floor", "Floor", [0, -0.1, 0], [8, 0.2, 8], "mesh"),
             solid("Ceiling", "Floor", [0, 3.1, 0], [8, 0.2, 8], "box"),
             solid("WallNorth", "Wall", [0, 1.5, -4.1], [8, 3, 0.2], "box"),
             solid("WallSouth", "Wall", [0, 1.5, 4.1], [8, 3, 0.2], "box"),
             solid("WallEast", "Wall", [4.1, 1.5, 0], [0.2, 3, 8], "box"),
             solid("WallWest", "Wall", [-4.1, 1.5, 0], [0.2, 3, 8], "box"),
             solid("Pillar", "Pillar", [2, 1, -2], [0.6, 2, 0.6], "box", rotation=y_rotation(30), tag="Objects")]
    lamp = node("Lamp", translation=[0, 2.6, 0], extras={"components": [
        {"type": "Light", "fields": {"type": "Point", "color": [1.0, 0.8, 0.6, 1], "intensity": 1.4, "range": 9}}]})
    # Blender's custom properties hold no lists of groups: the components may come as JSON text.
    fill = node("Fill", translation=[-2, 2.4, 2], extras={"components": json.dumps(
        [{"type": "Light", "fields": {"type": "Point", "color": [0.6, 0.7, 1.0, 1], "intensity": 0.8, "range": 7}}])})
    house = node("Room", children=parts + [lamp, fill], extras={"static": 1})
    management = node("Management", extras={"tag": "Management", "components": [
        {"type": "Management", "fields": {"Stage": -1}}, {"type": "Stages"}]})
    environment = node("Environment", extras={"components": [
        {"type": "Environment", "fields": {"ambientLight": [0.12, 0.12, 0.14], "ambientIntensity": 1}}]})
    crate = node("Crate", translation=[-1.5, 0, -1.5], extras={"template": "models/Crate.gltf"})
    player = node("Player", translation=[0, 0.98, 3], extras={"template": "templates/Player"})
    write_model(os.path.join(content, "scenes", "GltfRoom"), nodes,
                [management, environment, house, crate, player], materials)


def crate(content):
    nodes = [{"name": "Crate", "children": [1],
              "extras": {"layer": "Tool", "components": [{"type": "PhysicsBody", "fields": {"mass": 4}}]}},
             {"name": "Box", "mesh": 0, "translation": [0, 0.3, 0], "scale": [0.6, 0.6, 0.6],
              "extras": {"collider": "box"}}]
    write_model(os.path.join(content, "models", "Crate"), nodes, [0], {"Crate": [0.5, 0.32, 0.18, 1]})


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    os.makedirs(os.path.join(content, "models"), exist_ok=True)
    room(content)
    crate(content)


if __name__ == "__main__":
    main()
