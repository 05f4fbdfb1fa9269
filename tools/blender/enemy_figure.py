"""The walking enemy (see figures.py): a gaunt, hunched man, his ribs and spine showing through
waxy skin, torn trousers, arms hanging to his knees with long clawed hands, a bald skull with the
jaw hanging open and two eyes deep in it that catch the light."""
import math

import bmesh

import figurekit as fk
from figurekit import PITCH as P, ROLL as R, YAW as Y, Clip, Vector, bl, game, gauss, sides, smoothstep

# The skin is a ramp from lit to the dark of the hollows, ribs and bruises (see figurekit.palette_png).
CELLS = [((0.19, 0.19, 0.15), (0.0, 0.0, 0.0)),  # 0 skin: grey-green, waxy
         (0.05, 0.045, 0.04),  # 1 trousers, filthy
         (0.42, 0.36, 0.24)]   # 2 claws
SKIN, CLOTH, CLAW = range(3)

BONES = [
    ("hips", (0, 0.95, 0), (0, 1.1, 0.02), None),
    ("spine", (0, 1.1, 0.02), (0, 1.29, 0.07), "hips"),
    ("chest", (0, 1.29, 0.07), (0, 1.44, 0.15), "spine"),
    ("neck", (0, 1.44, 0.15), (0, 1.5, 0.24), "chest"),
    ("head", (0, 1.5, 0.24), (0, 1.68, 0.3), "neck"),
    ("jaw", (0, 1.535, 0.265), (0, 1.49, 0.36), "head"),
]
for _side, _s in (("L", -1), ("R", 1)):
    BONES += [
        (f"shoulder{_side}", (_s * 0.04, 1.4, 0.13), (_s * 0.18, 1.39, 0.12), "chest"),
        (f"upperArm{_side}", (_s * 0.18, 1.39, 0.12), (_s * 0.23, 1.09, 0.15), f"shoulder{_side}"),
        (f"forearm{_side}", (_s * 0.23, 1.09, 0.15), (_s * 0.26, 0.8, 0.2), f"upperArm{_side}"),
        (f"hand{_side}", (_s * 0.26, 0.8, 0.2), (_s * 0.27, 0.7, 0.22), f"forearm{_side}"),
        (f"fingers{_side}", (_s * 0.27, 0.7, 0.22), (_s * 0.275, 0.56, 0.24), f"hand{_side}"),
        (f"thigh{_side}", (_s * 0.095, 0.93, 0), (_s * 0.105, 0.5, 0.05), "hips"),
        (f"shin{_side}", (_s * 0.105, 0.5, 0.05), (_s * 0.11, 0.08, -0.02), f"thigh{_side}"),
        (f"foot{_side}", (_s * 0.11, 0.08, -0.02), (_s * 0.11, 0.02, 0.15), f"shin{_side}"),
    ]

HEAD_CENTRE = Vector((0, 1.6, 0.29))
EYES = [Vector((s * 0.029, 1.614, 0.362)) for s in (-1, 1)]


def body_joints():
    from figures import chain, hand_joints, limb_joints
    j = {
        "pelvis": ((0, 0.94, 0), (0.12, 0.085)),
        "belly": ((0, 1.06, 0.025), (0.075, 0.055)),
        "ribs": ((0, 1.2, 0.05), (0.125, 0.09)),
        "chest": ((0, 1.33, 0.1), (0.13, 0.085)),
        "neck0": ((0, 1.43, 0.16), (0.042, 0.04)),
        "neck1": ((0, 1.52, 0.245), (0.034, 0.034)),
    }
    e = chain(["pelvis", "belly", "ribs", "chest", "neck0", "neck1"])
    for side in "LR":
        j.update(limb_joints(side, [(0.14, 1.39, 0.125), (0.2, 1.25, 0.135), (0.23, 1.09, 0.15), (0.245, 0.95, 0.175)],
                             [(0.035, 0.035), (0.026, 0.026), (0.03, 0.028), (0.02, 0.019)], "arm"))
        e += [("chest", f"arm{side}0")] + chain([f"arm{side}{i}" for i in range(4)]) + [(f"arm{side}3", f"wrist{side}")]
        hj, he = hand_joints(side, (0.26, 0.81, 0.2), (0.268, 0.73, 0.215),
                             [(-0.024, 0.13), (-0.008, 0.145), (0.008, 0.14), (0.024, 0.115)], scale=1.15, claws=True)
        j.update(hj)
        e += he
        j.update(limb_joints(side, [(0.095, 0.88, 0.0), (0.1, 0.7, 0.025), (0.105, 0.5, 0.05), (0.108, 0.3, 0.02),
                                    (0.11, 0.08, -0.02), (0.11, 0.03, 0.09), (0.11, 0.015, 0.16)],
                             [(0.05, 0.05), (0.04, 0.04), (0.042, 0.04), (0.028, 0.03), (0.022, 0.026),
                              (0.032, 0.014), (0.024, 0.009)], "leg"))
        e += [("pelvis", f"leg{side}0")] + chain([f"leg{side}{i}" for i in range(7)])
        # A heel behind the ankle, so the leg stands on a foot and not on a point.
        j[f"heel{side}"] = ((-(0.11, 0.03, -0.05)[0] if side == "L" else (0.11, 0.03, -0.05)[0], (0.11, 0.03, -0.05)[1], (0.11, 0.03, -0.05)[2]), (0.026, 0.02))
        e.append((f"leg{side}4", f"heel{side}"))
    return j, e


def emaciate(bm):
    """Ribs and a spine pressing through the skin, dark between them, the belly sucked in, and
    blotches where the skin has bruised and rotted."""
    shade = fk.shade_layer(bm)
    noise = fk.rng(5)
    spots = [Vector((noise.uniform(-0.3, 0.3), noise.uniform(0.45, 1.5), noise.uniform(-0.15, 0.35))) for _ in range(60)]
    for v in bm.verts:
        p = game(v.co)
        dark = 0.0
        if 1.08 < p.y < 1.4 and abs(p.x) < 0.15:
            centre = Vector((0, p.y, 0.05 + (p.y - 1.1) * 0.35))
            out = (p - centre)
            out.y = 0
            if out.length > 1e-6:
                out.normalize()
                ridge = max(0.0, math.sin((p.y - 1.08) / 0.034 * math.pi)) ** 2
                side = smoothstep(0.0, 0.06, abs(p.x)) * smoothstep(1.08, 1.15, p.y)
                v.co += bl(out * 0.009 * ridge * side)
                dark = 0.7 * (1 - ridge) * side
                if out.z < -0.7:  # the spine's knuckles down the back
                    v.co += bl(out * 0.006 * max(0.0, math.sin((p.y - 1.08) / 0.04 * math.pi)))
        if 0.98 < p.y < 1.1 and p.z > 0:
            g = gauss(p.y - 1.04, 0.035)
            v.co += bl(Vector((0, 0, -0.018)) * g)
            dark = max(dark, 0.6 * g)
        blotch = max(gauss((p - c).length, 0.03) for c in spots)
        v[shade] = max(dark, 0.65 * blotch)


def skull():
    """A bald, narrow skull: sunken temples and cheeks, deep sockets under a heavy brow, a rotted
    nose and the jaw hanging open on a dark maw, darkening into the skin's ramp by their depth."""
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=24, v_segments=18, radius=1.0)
    fk.refine(bm, lambda c: c.z > 0.4 and c.y < 0.45)
    shade = fk.shade_layer(bm)
    for v in bm.verts:
        p = game(v.co).normalized()
        x, y, z = p
        q = Vector((x * 0.07, y * 0.112, z * 0.094))
        front = max(0.0, z)
        if y < 0:  # a long, narrow jaw, hanging open
            q.x *= 1 - 0.35 * (-y)
            q.y -= 0.03 * (-y) * front
        sockets = 0.0
        for sx in (-1, 1):  # sunken temples and cheeks, deep sockets
            q -= Vector((sx * 0.012, 0, 0)) * gauss((p - Vector((sx * 0.85, 0.2, 0.3))).length, 0.3)
            q -= Vector((sx * 0.01, 0, 0.006)) * gauss((p - Vector((sx * 0.7, -0.4, 0.55))).length, 0.25)
            g = gauss((p - Vector((sx * 0.38, 0.14, 0.9))).length, 0.2)
            q.z -= 0.03 * g
            sockets = max(sockets, g)
        q.z += 0.01 * gauss(y - 0.36, 0.08) * front ** 3  # heavy brow
        mouth = math.exp(-(x / 0.3) ** 2 - ((y + 0.58) / 0.2) ** 2) * front ** 2
        q.z -= 0.02 * mouth
        nose = math.exp(-(x / 0.12) ** 2 - ((y + 0.12) / 0.1) ** 2) * front ** 4
        q.z -= 0.012 * nose
        v.co = bl(HEAD_CENTRE + q)
        scalp = 0.3 * max(0.0, math.sin(x * 19 + 1) * math.sin(z * 15) * math.sin(y * 11 + 2)) if y > 0.2 else 0.0
        v[shade] = max(0.9 * smoothstep(0.35, 0.8, sockets), smoothstep(0.2, 0.7, mouth), smoothstep(0.3, 0.8, nose), scalp)
    return bm


def trousers(side):
    """One leg of torn trousers, from the waist to below the knee, its end in rags."""
    s = -1 if side == "L" else 1
    r = fk.rng(23 if side == "L" else 29)
    path = [(0.03, 1.0, 0.0), (0.095, 0.88, 0.0), (0.1, 0.7, 0.025), (0.105, 0.52, 0.05), (0.107, 0.36, 0.03)]
    radii = [0.062, 0.056, 0.048, 0.044, 0.047]
    rings = []
    for k, (p, rad) in enumerate(zip(path, radii)):
        centre = Vector((s * p[0], p[1], p[2]))
        rings.append([tuple(q) for q in (Vector(c) for c in fk.ring(tuple(centre), rad * (1.25 if k == 0 else 1), rad, 10,
                                                                   wobble=lambda i: 1 + r.uniform(-0.05, 0.08)))])
    rings.append([(q[0], q[1] - r.uniform(0.02, 0.1), q[2]) for q in rings[-1]])
    bm = fk.loft(rings)
    bmesh.ops.delete(bm, geom=[f for f in bm.faces if game(f.calc_center_median()).y < 0.33 and r.random() < 0.4],
                     context="FACES")
    return bm


def seat():
    """The seat of the trousers, closing them between the legs."""
    rings = [fk.ring((0, y, 0.005), rx, rz, 14) for y, rx, rz in ((1.03, 0.125, 0.09), (0.95, 0.135, 0.1), (0.86, 0.12, 0.09))]
    return fk.loft(rings, cap_bottom=True)


def jaw_weights(names):
    head = names["head"]

    def custom(part, p):
        if part != head:
            return None
        rel = p - HEAD_CENTRE
        jaw = smoothstep(-0.03, -0.06, rel.y) * smoothstep(-0.02, 0.04, rel.z)
        return {"jaw": jaw, "head": 1 - jaw} if jaw > 0.01 else {"head": 1}
    return custom


# ---------------------------------------------------------------------------------------------
# Clips


def stance(**over):
    """His standing pose: knees bent, arms hanging a little forward, the head thrust out."""
    pose = {"hips": [(P, -4)], "spine": [(P, -2)], "neck": [(P, 6)], "head": [(P, 4)], "jaw": [(P, 10)],
            "thighL": [(P, 10)], "thighR": [(P, 10)], "shinL": [(P, -14)], "shinR": [(P, -14)],
            "footL": [(P, 4)], "footR": [(P, 4)]}
    pose.update(sides(lambda s, sign: {f"upperArm{s}": [(P, 8), (R, sign * -4)], f"forearm{s}": [(P, 10)],
                                       f"fingers{s}": [(P, 14)]}))
    pose.update(over)
    return pose


def idle():
    c = Clip("Idle", 3.0, True)
    for k in range(7):
        t = 0.5 * k
        a = math.sin(2 * math.pi * k / 6)
        twitch = 14 if k == 2 else (-6 if k == 3 else 0)
        c.key(t, **stance(hips=[(P, -4), (R, 2 * a)], chest=[(P, 2 * a)], spine=[(P, -2), (R, -1.5 * a)],
                          head=[(P, 4 - 3 * a), (Y, twitch), (R, 4 * a)], jaw=[(P, 10 + 5 * a)],
                          fingersR=[(P, 14 + (16 if k == 4 else 0))]))
        c.move(t, "hips", (0, -0.008 * (1 + a), 0))
    return c


WALK_SPEED = 1.1  # metres a second that the walk carries him, which the game takes as his speed


def walk():
    c = Clip("Walk", 1.0, True)
    for k in range(9):
        t = k / 8
        ph = 2 * math.pi * k / 8
        s = math.sin(ph)
        co = math.cos(ph)
        c.key(t, **stance(
            hips=[(P, -6), (R, 5 * s), (Y, -6 * s)], spine=[(P, -3), (R, -3 * s), (Y, 4 * s)], chest=[(Y, 3 * s)],
            head=[(P, 6 + 3 * math.sin(2 * ph)), (R, -3 * s)],
            thighL=[(P, 12 + 20 * s)], thighR=[(P, 12 - 20 * s)],
            shinL=[(P, -14 - 30 * max(0.0, co))], shinR=[(P, -14 - 30 * max(0.0, -co))],
            footL=[(P, 6 * s)], footR=[(P, -6 * s)],
            upperArmL=[(P, 8 - 16 * s), (R, 4)], upperArmR=[(P, 8 + 16 * s), (R, -4)],
            forearmL=[(P, 12 - 6 * s)], forearmR=[(P, 12 + 6 * s)]))
        c.move(t, "hips", (0, -0.03 + 0.025 * abs(co), 0))
    c.travel = WALK_SPEED
    return c


def attack(name, arm, style):
    """A wind-up that the player sees coming for most of a second, then the blow: it lands between
    0.74 s and 1.1 s into the clip (the game plays it at 0.8 to 1.2 times its speed and strikes
    0.92 s after it starts), then he recovers to his stance by 2 s."""
    c = Clip(name, 2.0, False)
    sign = -1 if arm == "L" else 1
    other = "R" if arm == "L" else "L"
    rest = stance()
    if style == "overhead":
        windup = stance(spine=[(P, 8), (Y, sign * 25)], chest=[(P, 8), (Y, sign * 10)], head=[(P, 14)], jaw=[(P, 28)],
                        **{f"shoulder{arm}": [(R, sign * -14)], f"upperArm{arm}": [(P, 155), (R, sign * -20)],
                           f"forearm{arm}": [(P, 40)], f"fingers{arm}": [(P, -20)],
                           f"upperArm{other}": [(P, 40), (R, -sign * -10)], f"forearm{other}": [(P, 30)]})
        blow = stance(spine=[(P, -22), (Y, sign * -22)], chest=[(P, -14), (Y, sign * -10)], head=[(P, -4)], jaw=[(P, 22)],
                      hips=[(P, -10)], **{f"upperArm{arm}": [(P, 25), (R, sign * 20)], f"forearm{arm}": [(P, 10)],
                                          f"fingers{arm}": [(P, 40)], f"upperArm{other}": [(P, -10)]})
    elif style == "rising":
        windup = stance(spine=[(P, -10), (Y, sign * 30)], chest=[(Y, sign * 12)], head=[(P, 4)], jaw=[(P, 26)],
                        hips=[(P, -8)], **{f"upperArm{arm}": [(P, -45), (R, sign * -25)], f"forearm{arm}": [(P, 50)],
                                           f"fingers{arm}": [(P, -25)], f"upperArm{other}": [(P, 35)],
                                           "thighL": [(P, 25)], "thighR": [(P, 25)], "shinL": [(P, -35)], "shinR": [(P, -35)]})
        blow = stance(spine=[(P, 6), (Y, sign * -25)], chest=[(P, 4), (Y, sign * -10)], head=[(P, 10)], jaw=[(P, 24)],
                      **{f"upperArm{arm}": [(P, 120), (R, sign * 25)], f"forearm{arm}": [(P, 15)],
                         f"fingers{arm}": [(P, 45)], f"upperArm{other}": [(P, -15)]})
    else:  # both arms raised high, brought down together
        windup = stance(spine=[(P, 12)], chest=[(P, 10)], neck=[(P, 14)], head=[(P, 16)], jaw=[(P, 32)],
                        **sides(lambda s, sg: {f"upperArm{s}": [(P, 165), (R, sg * -12)], f"forearm{s}": [(P, 35)],
                                               f"fingers{s}": [(P, -25)]}))
        blow = stance(spine=[(P, -30)], chest=[(P, -14)], head=[(P, -8)], jaw=[(P, 20)], hips=[(P, -12)],
                      thighL=[(P, 30)], thighR=[(P, 30)], shinL=[(P, -40)], shinR=[(P, -40)],
                      **sides(lambda s, sg: {f"upperArm{s}": [(P, 40), (R, sg * 10)], f"forearm{s}": [(P, 8)],
                                             f"fingers{s}": [(P, 45)]}))
    c.key(0, **rest).key(0.55, **windup).key(0.68, **windup).key(0.86, **blow).key(1.15, **blow).key(2.0, **rest)
    c.move(0, "hips", (0, 0, 0)).move(0.68, "hips", (0, -0.02, -0.06)).move(0.86, "hips", (0, -0.06, 0.16))
    c.move(1.15, "hips", (0, -0.06, 0.16)).move(2.0, "hips", (0, 0, 0))
    return c


def shout():
    c = Clip("Shout", 1.3, False)
    roar = stance(spine=[(P, 10)], chest=[(P, 12)], neck=[(P, 18)], head=[(P, 26)], jaw=[(P, 40)],
                  **sides(lambda s, sg: {f"shoulder{s}": [(R, sg * 10)], f"upperArm{s}": [(P, -20), (R, sg * -30)],
                                         f"forearm{s}": [(P, 30)], f"fingers{s}": [(P, -20)]}))
    c.key(0, **stance()).key(0.25, **roar).key(0.95, **roar).key(1.3, **stance())
    return c


def hit(name, kind):
    length = 0.6 if kind == 3 else 0.5
    c = Clip(name, length, False)
    if kind == 1:  # thrown back
        pose = stance(spine=[(P, 16)], chest=[(P, 12)], head=[(P, 26)], jaw=[(P, 30)],
                      **sides(lambda s, sg: {f"upperArm{s}": [(P, 40), (R, sg * -25)], f"forearm{s}": [(P, 40)]}))
        shift = (0, 0, -0.12)
    elif kind == 2:  # twisted aside
        pose = stance(spine=[(Y, 28), (R, 8)], chest=[(Y, 12)], head=[(Y, 30), (R, -16)], jaw=[(P, 24)],
                      upperArmR=[(P, 60), (R, -30)], forearmR=[(P, 50)])
        shift = (-0.06, 0, -0.05)
    else:  # doubled over
        pose = stance(spine=[(P, -28)], chest=[(P, -20)], head=[(P, -10)], jaw=[(P, 26)],
                      thighL=[(P, 26)], thighR=[(P, 26)], shinL=[(P, -36)], shinR=[(P, -36)],
                      **sides(lambda s, sg: {f"upperArm{s}": [(P, 30), (R, sg * 12)], f"forearm{s}": [(P, 70)]}))
        shift = (0, -0.08, -0.04)
    c.key(0, **stance()).key(length * 0.28, **pose).key(length, **stance())
    c.move(0, "hips", (0, 0, 0)).move(length * 0.28, "hips", shift).move(length, "hips", (0, 0, 0))
    return c


def fallen(kind):
    """The pose he lies in after a fall, and where his hips lie (game space offsets)."""
    if kind == 1:  # on his back, legs before him
        pose = {"hips": [(P, 84)], "spine": [(P, 4)], "neck": [(P, 10)], "head": [(P, 10), (Y, 30)], "jaw": [(P, 30)],
                "thighL": [(P, 6), (R, 6)], "thighR": [(P, 14), (R, -4)], "shinL": [(P, -10)], "shinR": [(P, -30)],
                "footL": [(P, -20)], "footR": [(P, -15)],
                "upperArmL": [(P, -70), (R, 40)], "upperArmR": [(P, -40), (R, -60)], "forearmL": [(P, 30)], "forearmR": [(P, 50)]}
        return pose, (0, -0.82, -0.55)
    if kind == 2:  # on his face, arms before him
        pose = {"hips": [(P, -82)], "spine": [(P, -4)], "neck": [(P, 20)], "head": [(P, 10), (Y, -40)], "jaw": [(P, 20)],
                "thighL": [(P, -4)], "thighR": [(P, 8)], "shinL": [(P, -20)], "shinR": [(P, -50)],
                "footL": [(P, -40)], "footR": [(P, -30)],
                "upperArmL": [(P, 150), (R, 20)], "upperArmR": [(P, 110), (R, -40)], "forearmL": [(P, 20)], "forearmR": [(P, 40)]}
        return pose, (0, -0.83, 0.55)
    pose = {"hips": [(Y, 40), (R, 84)], "spine": [(R, 6)], "chest": [(P, -10)], "head": [(R, 20), (P, -10)], "jaw": [(P, 35)],
            "thighL": [(P, 40)], "thighR": [(P, 20)], "shinL": [(P, -60)], "shinR": [(P, -30)],
            "upperArmL": [(P, 60), (R, -20)], "upperArmR": [(P, 90), (R, -10)], "forearmL": [(P, 60)], "forearmR": [(P, 20)]}
    return pose, (0.55, -0.8, 0.05)


def death(name, kind):
    length = {1: 1.0, 2: 1.2, 3: 1.1}[kind]
    c = Clip(name, length, False)
    pose, where = fallen(kind)
    buckle = stance(thighL=[(P, 40)], thighR=[(P, 35)], shinL=[(P, -60)], shinR=[(P, -55)], head=[(P, 20 if kind == 1 else -10)],
                    jaw=[(P, 36)], spine=[(P, 10 if kind == 1 else -20)])
    c.key(0, **stance()).key(length * 0.3, **buckle).key(length * 0.82, **pose).key(length, **pose)
    drop = (where[0] * 0.2, -0.25, where[2] * 0.2)
    c.move(0, "hips", (0, 0, 0)).move(length * 0.3, "hips", drop)
    c.move(length * 0.82, "hips", where).move(length * 0.9, "hips", (where[0], where[1] + 0.03, where[2])).move(length, "hips", where)
    return c


def dead():
    c = Clip("Dead", 0.1, False)
    pose, where = fallen(1)
    c.key(0, **pose).key(0.1, **pose)
    c.move(0, "hips", where).move(0.1, "hips", where)
    return c


def clips():
    return [idle(), walk(), attack("Attack1", "R", "overhead"), attack("Attack2", "L", "rising"),
            attack("Attack3", "R", "both"), shout(), hit("Hit1", 1), hit("Hit2", 2), hit("Hit3", 3),
            death("Death1", 1), death("Death2", 2), death("Death3", 3), dead()]


# ---------------------------------------------------------------------------------------------


def build(content):
    import figures
    fk.reset()
    body = fk.Body("Enemy", CELLS)
    names = {}
    joints, edges = body_joints()
    skin = fk.skin_mesh("EnemySkin", joints, edges, subdivisions=1, keep=0.4)
    # Finer over the chest, so that the ribs have vertices to stand out on.
    fk.refine(skin, lambda c: 1.08 < c.y < 1.42 and abs(c.x) < 0.15)
    emaciate(skin)
    fk.paint_cell(skin, CLAW, lambda c: c.y < 0.62 and abs(c.x) > 0.2)
    arms = [b[0] for b in BONES if b[0].startswith(("shoulder", "upperArm", "forearm", "hand", "finger"))]
    legs = [b[0] for b in BONES if b[0].startswith(("thigh", "shin", "foot"))]
    names["skin"] = body.add(skin, SKIN, ["hips", "spine", "chest", "neck", "head"] + arms + legs)
    names["head"] = body.add(skull(), SKIN, ["head", "neck"])
    for side in "LR":
        body.add(trousers(side), CLOTH, ["hips", f"thigh{side}", f"shin{side}"])
    body.add(seat(), CLOTH, ["hips", "thighL", "thighR"])
    rig = fk.armature("Figure", BONES)
    triangles = body.triangles()
    mat = fk.material("Enemy", "materials/figures/Enemy.json", CELLS[SKIN][0])
    obj, parts = fk.mesh_object("Shape", body.bm, mat, cells=CELLS)
    fk.weigh(obj, parts, rig, body, jaw_weights(names))
    triangles += fk.eyes(rig, "Eyes", EYES, 0.011, fk.material("EnemyEye", "materials/figures/EnemyEye.json", (0.6, 0.55, 0.3)))
    fk.bake(rig, clips())
    figures.write(content, "Enemy", CELLS)
    print(f"figure Enemy: {triangles} triangles, 2 materials")
    return triangles
