"""The ghost and the walking enemy: modelled, rigged, weighed and animated here (see figurekit.py
for the conventions) and written as content/models/figures/NAME.gltf (+ .bin), with the palette
picture content/textures/figures/NAME.png and the materials content/materials/figures/*.json:

    blender -b --factory-startup --python tools/blender/figures.py -- [CONTENT_DIR] [Ghost|Enemy ...]

It also writes the animation controllers of their clips, content/animations/NAME.json, whose
states (by the names the game's code plays) each play one of a figure's clips.

Ghost: a thin woman in a long ragged dress, barefoot, her long dark hair hanging over her face, long
arms and fingers; clips Idle (swaying, her head tilting), Walk (slow, dragging a foot), Run
(lurching), Strike (both arms thrown out to grab) and Roar. Enemy: a gaunt, hunched man in torn
trousers, ribs showing, arms down to his knees, eyes that catch the light; clips Idle, Walk (its
root moves 1.1 m a second: the game takes the enemy's walking speed from it), Attack1..3 (a
wind-up, the blow landing 0.92 s in), Shout, Hit1..3, Death1..3 and Dead.
"""
import json
import math
import os
import sys

import bmesh

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figurekit as fk  # noqa: E402
import ghost_clips  # noqa: E402
from figurekit import Vector, bl, game, gauss, smoothstep  # noqa: E402

# Palette cells (linear colours); the skin is a ramp from lit to the dark of her hollows.
GHOST_CELLS = [((0.5, 0.52, 0.53), (0.0, 0.0, 0.0)),  # 0 skin: grey, bloodless
               (0.6, 0.6, 0.57),     # 1 dress: once white, greyed
               (0.012, 0.012, 0.014),  # 2 hair
               (0.3, 0.3, 0.3)]      # 3 nails, the soles of her feet
SKIN, DRESS, HAIR, NAIL = range(4)



def limb_joints(side, points, radii, prefix):
    """Joints of one side's limb: `points` and `radii` along it, named prefix0, prefix1, ..."""
    s = -1 if side == "L" else 1
    return {f"{prefix}{side}{i}": ((s * p[0], p[1], p[2]), r) for i, (p, r) in enumerate(zip(points, radii))}


def chain(keys):
    return list(zip(keys, keys[1:]))


def hand_joints(side, wrist, palm, finger_tips, scale=1.0, claws=False):
    """A hand hanging from `wrist`: the palm to `palm`, four long fingers fanned across it and a
    thumb; each finger three joints curling slightly inwards."""
    s = -1 if side == "L" else 1
    joints, edges = {}, []
    w = Vector((s * wrist[0], wrist[1], wrist[2]))
    p = Vector((s * palm[0], palm[1], palm[2]))
    joints[f"wrist{side}"] = (tuple(w), (0.02 * scale, 0.016 * scale))
    joints[f"palm{side}"] = (tuple(p), (0.028 * scale, 0.011 * scale))
    edges.append((f"wrist{side}", f"palm{side}"))
    for k, (spread, length) in enumerate(finger_tips):
        base = p + Vector((0, -0.01, spread * 0.55))
        direction = Vector((s * -0.04, -1, spread * 1.3)).normalized()
        prev = f"palm{side}"
        for j in range(1, 4):
            point = base + direction * length * j / 3 + Vector((s * -0.012 * j * j, 0, 0.004 * j))
            name = f"f{side}{k}{j}"
            r = (0.0075 - 0.0012 * j) * scale
            joints[name] = (tuple(point), (r, r * 0.85))
            edges.append((prev, name))
            prev = name
        if claws:
            name = f"c{side}{k}"
            joints[name] = (tuple(point + direction * 0.025 + Vector((s * -0.01, 0, 0))), (0.002, 0.002))
            edges.append((prev, name))
    thumb = [p + Vector((s * -0.004, 0.025, 0.03)), p + Vector((s * -0.012, -0.005, 0.048)),
             p + Vector((s * -0.02, -0.03, 0.056))]
    prev = f"palm{side}"
    for j, point in enumerate(thumb):
        name = f"t{side}{j}"
        r = (0.009 - 0.0015 * j) * scale
        joints[name] = (tuple(point), (r, r))
        edges.append((prev, name))
        prev = name
    return joints, edges


# ---------------------------------------------------------------------------------------------
# The ghost


GHOST_BONES = [
    ("hips", (0, 0.93, 0), (0, 1.1, 0), None),
    ("spine", (0, 1.1, 0), (0, 1.3, 0.0), "hips"),
    ("chest", (0, 1.3, 0), (0, 1.46, 0.02), "spine"),
    ("neck", (0, 1.46, 0.02), (0, 1.56, 0.06), "chest"),
    ("head", (0, 1.56, 0.06), (0, 1.78, 0.1), "neck"),
    ("hairFront", (0, 1.62, 0.17), (0, 1.36, 0.2), "head"),
    ("hairFront2", (0, 1.36, 0.2), (0, 1.08, 0.19), "hairFront"),
    ("hairBack", (0, 1.68, -0.06), (0, 1.36, -0.12), "head"),
    ("hairBack2", (0, 1.36, -0.12), (0, 1.02, -0.14), "hairBack"),
    ("skirtFront", (0, 0.9, 0.1), (0, 0.35, 0.2), "hips"),
    ("skirtBack", (0, 0.9, -0.1), (0, 0.35, -0.2), "hips"),
]
for _side, _s in (("L", -1), ("R", 1)):
    GHOST_BONES += [
        (f"shoulder{_side}", (_s * 0.03, 1.43, 0.02), (_s * 0.15, 1.44, 0.02), "chest"),
        (f"upperArm{_side}", (_s * 0.15, 1.44, 0.02), (_s * 0.21, 1.14, 0.04), f"shoulder{_side}"),
        (f"forearm{_side}", (_s * 0.21, 1.14, 0.04), (_s * 0.25, 0.86, 0.07), f"upperArm{_side}"),
        (f"hand{_side}", (_s * 0.25, 0.86, 0.07), (_s * 0.26, 0.78, 0.08), f"forearm{_side}"),
        (f"fingers{_side}", (_s * 0.26, 0.78, 0.08), (_s * 0.27, 0.7, 0.09), f"hand{_side}"),
        (f"fingerTips{_side}", (_s * 0.27, 0.7, 0.09), (_s * 0.27, 0.63, 0.1), f"fingers{_side}"),
        (f"thigh{_side}", (_s * 0.085, 0.93, 0), (_s * 0.095, 0.5, 0.015), "hips"),
        (f"shin{_side}", (_s * 0.095, 0.5, 0.015), (_s * 0.1, 0.09, -0.01), f"thigh{_side}"),
        (f"foot{_side}", (_s * 0.1, 0.09, -0.01), (_s * 0.1, 0.02, 0.14), f"shin{_side}"),
    ]


def ghost_body_joints():
    j = {
        "pelvis": ((0, 0.94, 0), (0.12, 0.085)),
        "waist": ((0, 1.08, 0.005), (0.085, 0.065)),
        "ribs": ((0, 1.24, 0.01), (0.1, 0.07)),
        "chest": ((0, 1.37, 0.02), (0.11, 0.068)),
        "neck0": ((0, 1.46, 0.03), (0.04, 0.04)),
        "neck1": ((0, 1.56, 0.06), (0.036, 0.036)),
    }
    e = chain(["pelvis", "waist", "ribs", "chest", "neck0", "neck1"])
    for side in "LR":
        j.update(limb_joints(side, [(0.13, 1.435, 0.02), (0.17, 1.3, 0.03), (0.21, 1.14, 0.04), (0.23, 1.0, 0.055)],
                             [(0.036, 0.036), (0.03, 0.03), (0.024, 0.024), (0.022, 0.02)], "arm"))
        e += [("chest", f"arm{side}0")] + chain([f"arm{side}{i}" for i in range(4)]) + [(f"arm{side}3", f"wrist{side}")]
        hj, he = hand_joints(side, (0.25, 0.87, 0.07), (0.26, 0.8, 0.08),
                             [(-0.022, 0.115), (-0.007, 0.13), (0.008, 0.125), (0.022, 0.1)])
        j.update(hj)
        e += he
        j.update(limb_joints(side, [(0.085, 0.88, 0.0), (0.095, 0.7, 0.01), (0.095, 0.5, 0.018), (0.1, 0.3, 0.005),
                                    (0.1, 0.09, -0.01), (0.1, 0.03, 0.08), (0.1, 0.018, 0.15)],
                             [(0.06, 0.06), (0.048, 0.048), (0.034, 0.034), (0.03, 0.032), (0.022, 0.025),
                              (0.03, 0.014), (0.022, 0.009)], "leg"))
        e += [("pelvis", f"leg{side}0")] + chain([f"leg{side}{i}" for i in range(7)])
        # A heel behind the ankle, so the leg stands on a foot and not on a point.
        j[f"heel{side}"] = ((-(0.1, 0.03, -0.045)[0] if side == "L" else (0.1, 0.03, -0.045)[0], (0.1, 0.03, -0.045)[1], (0.1, 0.03, -0.045)[2]), (0.026, 0.02))
        e.append((f"leg{side}4", f"heel{side}"))
    return j, e


HEAD_CENTRE = Vector((0, 1.655, 0.085))
# The middle of her eye sockets (the jump scare's picture sets eyes in them).
GHOST_EYES = [HEAD_CENTRE + Vector((s * 0.026, 0.012, 0.056)) for s in (-1, 1)]


def ghost_head():
    """The head: a sphere drawn long and narrow, the cheeks hollowed, deep sockets, a long nose,
    the jaw hanging open; the sockets and the mouth darken into the skin's ramp by their depth."""
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=22, v_segments=16, radius=1.0)
    # Finer over the face, so that its hollows take their shapes.
    fk.refine(bm, lambda c: c.z > 0.45 and c.y < 0.45)
    shade = fk.shade_layer(bm)
    for v in bm.verts:
        p = game(v.co).normalized()  # on the unit sphere, game axes
        x, y, z = p
        q = Vector((x * 0.072, y * 0.102, z * 0.09))
        front = max(0.0, z)
        # The jaw: long, narrow, hanging down and forward.
        if y < -0.1:
            drop = (-y - 0.1) / 0.9
            q.y -= 0.035 * drop * front
            q.x *= 1 - 0.3 * drop
            q.z += 0.012 * drop * front
        # Hollow cheeks below the cheekbones.
        cheeks = 0.0
        for sx in (-1, 1):
            g = gauss((p - Vector((sx * 0.7, -0.35, 0.55))).length, 0.28)
            q -= Vector((sx * 0.012, 0, 0.004)) * g
            cheeks = max(cheeks, g)
        # Deep eye sockets under a heavy brow.
        sockets = 0.0
        for sx in (-1, 1):
            g = gauss((p - Vector((sx * 0.36, 0.12, 0.9))).length, 0.2)
            q.z -= 0.026 * g
            q.y += 0.004 * g
            sockets = max(sockets, g)
        q.z += 0.006 * gauss(y - 0.3, 0.1) * front ** 3
        # Cheekbones standing out over the hollows, and lids round the sockets.
        for sx in (-1, 1):
            q += Vector((sx * 0.004, 0, 0.006)) * gauss((p - Vector((sx * 0.55, -0.08, 0.8))).length, 0.12)
            rim = (p - Vector((sx * 0.36, 0.12, 0.9))).length
            q.z += 0.004 * gauss(rim - 0.24, 0.05) * front
        # A long thin nose.
        d = math.hypot(x / 0.18, (y + 0.12) / 0.38)
        q.z += 0.024 * math.exp(-d * d) * (front ** 6)
        # The mouth gapes: a long dark hole.
        d = math.hypot(x / 0.22, (y + 0.58) / 0.3)
        mouth = math.exp(-d * d) * front ** 2
        q.z -= 0.045 * mouth
        q.z += 0.004 * gauss(d - 1.1, 0.15) * front ** 2  # thin, drawn lips
        # The crown slopes back.
        if y > 0.2:
            q.z -= 0.012 * (y - 0.2)
        v.co = bl(HEAD_CENTRE + q)
        v[shade] = max(0.95 * smoothstep(0.3, 0.85, sockets), smoothstep(0.2, 0.6, mouth), 0.3 * cheeks) * (front > 0)
    return bm


def ghost_dress():
    """A long dress hanging from the shoulders: close at the chest and waist, falling loose from
    the hips to a hem torn into tatters, some of it trailing on the floor."""
    r = fk.rng(41)
    count = 26
    profile = [  # height, half width, half depth, z offset
        (1.47, 0.07, 0.05, 0.03), (1.43, 0.15, 0.078, 0.025), (1.36, 0.125, 0.085, 0.025), (1.26, 0.108, 0.078, 0.015),
        (1.14, 0.094, 0.07, 0.008), (1.04, 0.11, 0.078, 0.0), (0.94, 0.145, 0.1, 0.0), (0.82, 0.165, 0.12, 0.005),
        (0.68, 0.18, 0.135, 0.01), (0.54, 0.195, 0.15, 0.015), (0.4, 0.21, 0.165, 0.02), (0.27, 0.225, 0.18, 0.025),
        (0.15, 0.24, 0.19, 0.03)]
    folds = [r.uniform(0, 2 * math.pi) for _ in range(3)]

    def wobble(level):
        depth = smoothstep(1.0, 0.2, level)
        return lambda i: 1 + depth * 0.09 * math.sin(5 * 2 * math.pi * i / count + folds[0]) \
            + depth * 0.05 * math.sin(9 * 2 * math.pi * i / count + folds[1])
    rings = [fk.ring((0, y, z), rx, rz, count, wobble=wobble(y)) for y, rx, rz, z in profile]
    # The hem: each column of the last band ends at its own length; some reach the floor.
    hem = []
    for i, p in enumerate(rings[-1]):
        length = r.uniform(0.05, 0.17) + (0.08 if i % 5 == 0 else 0)
        hem.append((p[0] * 1.04, max(0.005, p[1] - length), p[2] * 1.04 + (0.02 if p[2] < 0 else 0)))
    rings.append(hem)
    bm = fk.loft(rings)
    # Tatters: tear out some faces of the last band, so the hem hangs in strips.
    torn = [f for f in bm.faces if game(f.calc_center_median()).y < 0.12 and r.random() < 0.35]
    bmesh.ops.delete(bm, geom=torn, context="FACES")
    return bm


def ghost_sleeves(side):
    """A loose sleeve from the shoulder to below the elbow, its end ragged."""
    s = -1 if side == "L" else 1
    r = fk.rng(7 if side == "L" else 8)
    path = [(0.11, 1.45, 0.02), (0.16, 1.34, 0.03), (0.195, 1.22, 0.035), (0.215, 1.11, 0.045), (0.23, 1.02, 0.05)]
    radii = [0.05, 0.045, 0.042, 0.045, 0.052]
    rings = []
    for k, (p, rad) in enumerate(zip(path, radii)):
        centre = Vector((s * p[0], p[1], p[2]))
        ahead = Vector((s * path[min(k + 1, 4)][0], path[min(k + 1, 4)][1], path[min(k + 1, 4)][2])) - \
            Vector((s * path[max(k - 1, 0)][0], path[max(k - 1, 0)][1], path[max(k - 1, 0)][2]))
        ahead.normalize()
        a = Vector((0, 0, 1)).cross(ahead).normalized()
        b = ahead.cross(a).normalized()
        ring = []
        for i in range(10):
            t = 2 * math.pi * i / 10
            extra = r.uniform(0, 0.06) if k == 4 else 0
            ring.append(tuple(centre + (a * math.cos(t) + b * math.sin(t)) * rad + ahead * extra))
        rings.append(ring)
    return fk.loft(rings)


def ghost_hair():
    """Long dark hair: a cap over the skull and strands falling from it, the front ones straight
    down over the face (one eye half shows between two of them), the others over the shoulders
    and down the back."""
    r = fk.rng(1313)
    parts = []
    cap = bmesh.new()
    bmesh.ops.create_uvsphere(cap, u_segments=18, v_segments=10, radius=1.0)
    for v in cap.verts:
        p = game(v.co)
        q = Vector((p.x * 0.081, p.y * 0.11, p.z * 0.1)) + HEAD_CENTRE + Vector((0, 0.006, -0.008))
        v.co = bl(q)
    bmesh.ops.delete(cap, geom=[f for f in cap.faces if game(f.calc_center_median()).y < HEAD_CENTRE.y - 0.01
                                or (game(f.calc_center_median()).z > HEAD_CENTRE.z + 0.06
                                    and game(f.calc_center_median()).y < HEAD_CENTRE.y + 0.05)], context="FACES")
    parts.append((cap, "cap"))
    # Front strands: from the hairline, over the brow, straight down in front of the face.
    for k in range(17):
        u = (k - 8) / 8  # -1 .. 1 across the face
        if -0.8 < u < 0.1:
            continue  # parted before her left eye, the nose and the gaping mouth
        root = HEAD_CENTRE + Vector((u * 0.06, 0.085, 0.06))
        face_z = HEAD_CENTRE.z + 0.1 + 0.012 * (1 - u * u)
        points = [root, root + Vector((u * 0.01, 0.015, 0.035))]
        for j in range(1, r.choice((6, 7, 8, 8))):
            y = HEAD_CENTRE.y + 0.06 - j * 0.085
            sway = r.uniform(-0.01, 0.01)
            points.append(Vector((u * (0.068 + 0.012 * j) + sway, y, face_z + 0.01 * j * (1 if j < 4 else 0.8))))
        parts.append((fk.strand([tuple(p) for p in points], r.uniform(0.016, 0.026), 0.005, (0, 0, 1)), "front"))
    # Side and back strands: round the skull and down over the shoulders and the back.
    for k in range(22):
        a = math.radians(-150 + 300 * k / 21)  # 0 = straight back
        side = math.sin(a)
        back = -math.cos(a)
        root = HEAD_CENTRE + Vector((side * 0.075, 0.06, back * 0.085))
        points = [root]
        length = r.uniform(0.5, 0.68)
        for j in range(1, 8):
            t = j / 7
            out = 0.02 + 0.05 * math.sin(min(1.0, t * 3) * math.pi / 2)
            over = smoothstep(0.1, 0.4, t) * (0.07 if abs(side) > 0.6 else 0.03)  # out over the shoulders
            y = root.y - length * t
            points.append(Vector((side * (0.08 + out + over) + r.uniform(-0.01, 0.01), y,
                                  back * (0.09 + out * 0.8) + 0.02 * side * side - 0.03 * t)))
        parts.append((fk.strand([tuple(p) for p in points], r.uniform(0.028, 0.045), 0.006, (side, 0, back)), "back"))
    return parts


def ghost_weights(body, names):
    """The dress follows the hips and the skirt bones below the waist, a little of each thigh in
    front so that the legs move it; above, the spine and chest."""
    dress = names["dress"]
    top = HEAD_CENTRE.y + 0.02

    def hair(p, first, second):
        # Down a strand, from the skull to the hair's own bones: it hangs and sways as one lock.
        a = smoothstep(top, top - 0.3, p.y)
        b = smoothstep(top - 0.3, top - 0.65, p.y)
        return {"head": 1 - a, first: a * (1 - b), second: a * b}

    def custom(part, p):
        if part in names["front"]:
            return hair(p, "hairFront", "hairFront2")
        if part in names["back"]:
            return hair(p, "hairBack", "hairBack2")
        if part != dress or p.y > 1.0:
            return None
        s = smoothstep(0.95, 0.35, p.y)
        front = smoothstep(-0.08, 0.08, p.z)
        side = "L" if p.x < 0 else "R"
        leg = 0.35 * s * smoothstep(0.02, 0.1, abs(p.x))
        return {"hips": 1 - s, "skirtFront": s * front * (1 - leg), "skirtBack": s * (1 - front) * (1 - leg),
                f"thigh{side}": leg * 0.7, f"shin{side}": leg * 0.3}
    return custom


def build_ghost(content, write_files=True, head=ghost_head):
    """Builds her (and writes her files unless told not to); `head` makes the head's mesh."""
    fk.reset()
    body = fk.Body("Ghost", GHOST_CELLS)
    names = {}
    joints, edges = ghost_body_joints()
    skin = fk.skin_mesh("GhostSkin", joints, edges, subdivisions=1, keep=0.42)
    # Her soles and nails, and bones pressing through the skin of the chest.
    fk.paint_cell(skin, NAIL, lambda c: c.y < 0.012)
    arms = [b[0] for b in GHOST_BONES if b[0].startswith(("shoulder", "upperArm", "forearm", "hand", "finger"))]
    legs = [b[0] for b in GHOST_BONES if b[0].startswith(("thigh", "shin", "foot"))]
    names["skin"] = body.add(skin, SKIN, ["hips", "spine", "chest", "neck", "head"] + arms + legs)
    names["head"] = body.add(head(), SKIN, ["head", "neck"])
    names["dress"] = body.add(ghost_dress(), DRESS, ["spine", "chest", "hips", "skirtFront", "skirtBack"])
    for side in "LR":
        body.add(ghost_sleeves(side), DRESS, [f"shoulder{side}", f"upperArm{side}", f"forearm{side}", "chest"])
    hair_bones = {"cap": ["head"], "front": ["head", "hairFront", "hairFront2"], "back": ["head", "hairBack", "hairBack2"]}
    for strand, kind in ghost_hair():
        names.setdefault(kind, set()).add(body.add(strand, HAIR, hair_bones[kind]))
    rig = fk.armature("Figure", GHOST_BONES)
    triangles = body.triangles()
    mat = fk.material("Ghost", "materials/figures/Ghost.json", GHOST_CELLS[DRESS])
    obj, parts = fk.mesh_object("Shape", body.bm, mat, cells=GHOST_CELLS)
    fk.weigh(obj, parts, rig, body, ghost_weights(body, names))
    # Two pale points deep in her sockets: the game leaves them lit while the rest of her fades.
    triangles += fk.eyes(rig, "Eye", [e - Vector((0, 0, 0.006)) for e in GHOST_EYES], 0.0065,
                         fk.material("GhostEye", "materials/figures/GhostEye.json", (0.8, 0.85, 0.9)))
    fk.bake(rig, ghost_clips.clips())
    if write_files:
        write(content, "Ghost", GHOST_CELLS)
    print(f"figure Ghost: {triangles} triangles, 2 materials")
    return triangles


# ---------------------------------------------------------------------------------------------
# Writing


MATERIALS = {
    # Drawn solid while she shows herself and blended only once she fades (a colour's alpha below
    # one blends any material), so that at full strength her hair hides her face as it should:
    # a blended mesh draws its triangles over each other in file order.
    "Ghost": {"shader": "Standard", "properties": {"_Color": [0.8, 0.84, 0.92, 1], "_MainTex": "textures/figures/Ghost.png",
                                                      "_Glossiness": 0.15, "_EmissionColor": [0.05, 0.055, 0.065]}},
    "GhostEye": {"shader": "Unlit/Transparent", "properties": {"_Color": [0.72, 0.78, 0.84, 1]}},
    "Enemy": {"shader": "Standard", "properties": {"_Color": [1, 1, 1], "_MainTex": "textures/figures/Enemy.png",
                                                   "_Glossiness": 0.35, "_Metallic": 0}},
    "EnemyEye": {"shader": "Standard", "properties": {"_Color": [0.5, 0.46, 0.3], "_Glossiness": 0.95, "_Metallic": 0.2,
                                                      "_EmissionColor": [0.3, 0.24, 0.08]}},
}


# Each animation controller: the figure whose clips it plays, its first state, and its states by
# the names the game's code plays (with a playback speed where it is not 1). GhostCrossing is the
# ghost's figure that a level walks across the player's view (templates/GhostCrossing).
CONTROLLERS = {
    "Ghost": ("Ghost", "_idle", [("_idle", "Idle"), ("walk_forward", "Walk"), ("run_forward", "Run"), ("roar", "Roar"),
                                 ("attack1", "Strike"), ("attack2", "Strike2"), ("attack3", "Strike3")]),
    "GhostCrossing": ("Ghost", "walk", [("walk", "Walk", 1.2)]),
    "Enemy": ("Enemy", "idle", [("idle", "Idle"), ("walk", "Walk"), ("attack1", "Attack1"), ("attack2", "Attack2"),
                                ("attack3", "Attack3"), ("shout", "Shout"), ("hit1", "Hit1"), ("hit2", "Hit2"),
                                ("hit3", "Hit3"), ("death1", "Death1"), ("death2", "Death2"), ("death3", "Death3"),
                                ("dead", "Dead")]),
}


def write_controllers(content, figure):
    """content/animations/NAME.json for each controller of the figure's clips."""
    for name, (of, default, states) in CONTROLLERS.items():
        if of != figure:
            continue
        listed = []
        for state, clip, *speed in states:
            listed.append({"name": state, "clip": f"models/figures/{figure}.gltf#{clip}", **({"speed": speed[0]} if speed else {})})
        with open(os.path.join(content, "animations", name + ".json"), "w") as f:
            json.dump({"defaultState": default, "states": listed}, f, indent=1)
            f.write("\n")


def write(content, name, cells):
    write_controllers(content, name)
    folder = os.path.join(content, "materials", "figures")
    os.makedirs(folder, exist_ok=True)
    for material, data in MATERIALS.items():
        with open(os.path.join(folder, material + ".json"), "w") as f:
            json.dump(data, f)
            f.write("\n")
    fk.palette_png(os.path.join(content, "textures", "figures", name + ".png"), cells)
    fk.export(os.path.join(content, "models", "figures", name + ".gltf"))


def main():
    content = fk.content_dir()
    names = fk.wanted()
    if not names or "Ghost" in names:
        build_ghost(content)
    if not names or "Enemy" in names:
        import enemy_figure  # noqa: E402
        enemy_figure.build(content)


if __name__ == "__main__":
    main()
