#!/usr/bin/env python3
"""Writes the skinned test figure tests/render/fixtures/skinned/Arm.gltf and its fuzzing seeds
fuzz/corpus/gltf/skinned_arm.gltf and .glb: an arm of two joints, as Blender exports a rigged figure.

    Arm            the armature: the root, no mesh
      Upper        joint 0 at the shoulder (the origin)
        Lower      joint 1 at the elbow, 1 m up
      Skin         the skinned mesh (skin 0): a square column 0.4 m wide from y 0 to 2

The column has rings of four vertices at y 0, 0.5, 1, 1.5 and 2: those below the elbow follow
Upper, the elbow's ring both joints half and half, those above Lower. In glTF's right-handed
space (+z towards the viewer, which the game mirrors). Animations:

    Bend     1 s, linear: Lower turns 90 degrees about +z, so the forearm points along -x.
    Stride   1 s, looping (extras {"loop": 1}): Upper, the root joint, moves 1 m along -z
             (the game's forward) and rises 0.2 m.
    Carry    1 s, looping: Arm, the armature, moves 1 m along -z, and Upper rises 0.2 m.

Spare accessors, named "spare: ...", are in the file for the tests that damage it: the joints as
unsigned shorts and the weights as normalised bytes (the same skin in other encodings), weights
with a negative one, and key times for samplers that are far too long or start at -infinity.

    python3 tools/make_skinned_fixture.py [REPO_DIR]     (default: the repository of this file)
"""
import base64
import json
import math
import os
import struct
import sys

HALF = 0.2
RINGS = [0.0, 0.5, 1.0, 1.5, 2.0]
CORNERS = [(HALF, HALF), (-HALF, HALF), (-HALF, -HALF), (HALF, -HALF)]  # (x, z), counter-clockwise from +y


def column():
    positions, normals, joints, weights = [], [], [], []
    for y in RINGS:
        for x, z in CORNERS:
            positions.append((x, y, z))
            length = math.hypot(x, z)
            normals.append((x / length, 0.0, z / length))
            if y < 1.0:
                joints.append((0, 0, 0, 0)), weights.append((1.0, 0.0, 0.0, 0.0))
            elif y == 1.0:
                joints.append((0, 1, 0, 0)), weights.append((0.5, 0.5, 0.0, 0.0))
            else:
                joints.append((1, 0, 0, 0)), weights.append((1.0, 0.0, 0.0, 0.0))
    return positions, normals, joints, weights


def outward(a, b, c, positions, centre):
    """The triangle wound counter-clockwise seen from outside (away from centre)."""
    pa, pb, pc = (positions[i] for i in (a, b, c))
    u = [pb[k] - pa[k] for k in range(3)]
    v = [pc[k] - pa[k] for k in range(3)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    mid = [(pa[k] + pb[k] + pc[k]) / 3 - centre[k] for k in range(3)]
    return (a, b, c) if sum(n[k] * mid[k] for k in range(3)) > 0 else (a, c, b)


def triangles(positions):
    out = []
    for r in range(len(RINGS) - 1):
        centre = (0.0, (RINGS[r] + RINGS[r + 1]) / 2, 0.0)
        for k in range(4):
            a, b = r * 4 + k, r * 4 + (k + 1) % 4
            c, d = a + 4, b + 4
            out += [outward(a, b, d, positions, centre), outward(a, d, c, positions, centre)]
    for r, centre in ((0, (0.0, 1.0, 0.0)), (len(RINGS) - 1, (0.0, 1.0, 0.0))):
        base = r * 4
        out += [outward(base, base + 1, base + 2, positions, centre), outward(base, base + 2, base + 3, positions, centre)]
    return [i for t in out for i in t]


class Buffer:
    def __init__(self):
        self.data = b""
        self.views, self.accessors = [], []

    def add(self, fmt, rows, component, kind, name=None, normalized=False, bounds=False):
        while len(self.data) % 4:
            self.data += b"\0"
        blob = b"".join(struct.pack("<" + fmt, *(row if isinstance(row, tuple) else (row,))) for row in rows)
        self.views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(blob)})
        self.data += blob
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": len(rows), "type": kind}
        if name:
            accessor["name"] = name
        if normalized:
            accessor["normalized"] = True
        if bounds:
            columns = list(zip(*rows)) if isinstance(rows[0], tuple) else [rows]
            accessor["min"] = [min(c) for c in columns]
            accessor["max"] = [max(c) for c in columns]
        self.accessors.append(accessor)
        return len(self.accessors) - 1


FLOAT, UBYTE, USHORT = 5126, 5121, 5123


def arm():
    positions, normals, joints, weights = column()
    buf = Buffer()
    position = buf.add("3f", positions, FLOAT, "VEC3", bounds=True)
    normal = buf.add("3f", normals, FLOAT, "VEC3")
    joint = buf.add("4B", joints, UBYTE, "VEC4")
    weight = buf.add("4f", weights, FLOAT, "VEC4")
    indices = buf.add("H", triangles(positions), USHORT, "SCALAR")
    ibm = buf.add("16f", [tuple(1.0 if c == r else 0.0 for c in range(4) for r in range(4)),
                          tuple([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1])], FLOAT, "MAT4")
    times = buf.add("f", [0.0, 1.0], FLOAT, "SCALAR", bounds=True)
    s = math.sin(math.pi / 4)
    bend = buf.add("4f", [(0.0, 0.0, 0.0, 1.0), (0.0, 0.0, s, s)], FLOAT, "VEC4")
    stride = buf.add("3f", [(0.0, 0.0, 0.0), (0.0, 0.2, -1.0)], FLOAT, "VEC3")
    carry = buf.add("3f", [(0.0, 0.0, 0.0), (0.0, 0.0, -1.0)], FLOAT, "VEC3")
    rise = buf.add("3f", [(0.0, 0.0, 0.0), (0.0, 0.2, 0.0)], FLOAT, "VEC3")
    buf.add("4H", joints, USHORT, "VEC4", name="spare: joints as unsigned shorts")
    buf.add("4B", [tuple(round(w * 255) for w in ws) for ws in weights], UBYTE, "VEC4",
            name="spare: weights as normalised bytes", normalized=True)
    buf.add("4f", [(1.5, -0.5, 0.0, 0.0)] + weights[1:], FLOAT, "VEC4", name="spare: a negative weight")
    buf.add("f", [0.0, 1.0e6], FLOAT, "SCALAR", name="spare: a million seconds", bounds=True)
    buf.add("4f", [(0.0, 0.0, 0.0, 0.0), (0.0, 0.0, 0.0, 1.0), (0.0, 0.0, 0.0, 0.0)] * 2, FLOAT, "VEC4",
            name="spare: spline rotations for two keys")
    buf.add("f", [-math.inf, 0.0], FLOAT, "SCALAR", name="spare: from minus infinity")
    return {
        "asset": {"version": "2.0", "generator": "tools/make_skinned_fixture.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [
            {"name": "Arm", "children": [1, 3]},
            {"name": "Upper", "children": [2]},
            {"name": "Lower", "translation": [0.0, 1.0, 0.0]},
            {"name": "Skin", "mesh": 0, "skin": 0},
        ],
        "skins": [{"name": "ArmSkin", "joints": [1, 2], "inverseBindMatrices": ibm}],
        "meshes": [{"name": "Column", "primitives": [{"attributes": {"POSITION": position, "NORMAL": normal,
                                                                     "JOINTS_0": joint, "WEIGHTS_0": weight},
                                                      "indices": indices, "material": 0}]}],
        "materials": [{"name": "Pale", "pbrMetallicRoughness": {"baseColorFactor": [0.9, 0.9, 0.85, 1.0],
                                                                "metallicFactor": 0.0, "roughnessFactor": 0.8}}],
        "animations": [
            {"name": "Bend", "samplers": [{"input": times, "output": bend, "interpolation": "LINEAR"}],
             "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}]},
            {"name": "Stride", "extras": {"loop": 1},  # as Blender 3.4 writes a custom property
             "samplers": [{"input": times, "output": stride, "interpolation": "LINEAR"}],
             "channels": [{"sampler": 0, "target": {"node": 1, "path": "translation"}}]},
            {"name": "Carry", "extras": {"loop": 1},
             "samplers": [{"input": times, "output": carry, "interpolation": "LINEAR"},
                          {"input": times, "output": rise, "interpolation": "LINEAR"}],
             "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}},
                          {"sampler": 1, "target": {"node": 1, "path": "translation"}}]},
        ],
        "buffers": [{"byteLength": len(buf.data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(buf.data).decode()}],
        "bufferViews": buf.views,
        "accessors": buf.accessors,
    }


def glb(doc):
    """The document as a binary glTF: its buffer in the BIN chunk instead of a data uri."""
    doc = json.loads(json.dumps(doc))
    data = base64.b64decode(doc["buffers"][0].pop("uri").split(",", 1)[1])
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    data += b"\0" * (-len(data) % 4)
    chunks = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(data), 0x004E4942) + data
    return struct.pack("<III", 0x46546C67, 2, 12 + len(chunks)) + chunks


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    doc = arm()
    text = json.dumps(doc, indent=1) + "\n"
    fixture = os.path.join(repo, "tests", "render", "fixtures", "skinned", "Arm.gltf")
    os.makedirs(os.path.dirname(fixture), exist_ok=True)
    with open(fixture, "w") as f:
        f.write(text)
    # The glTF harness reads its first byte as the choice of text (even) or binary (odd).
    corpus = os.path.join(repo, "fuzz", "corpus", "gltf")
    with open(os.path.join(corpus, "skinned_arm.gltf"), "wb") as f:
        f.write(b"\0" + text.encode())
    with open(os.path.join(corpus, "skinned_arm.glb"), "wb") as f:
        f.write(b"\1" + glb(doc))


if __name__ == "__main__":
    main()
