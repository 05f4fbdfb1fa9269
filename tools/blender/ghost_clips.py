"""The ghost's clips, keyed as turns about the figure's axes (figurekit.PITCH, YAW, ROLL: a
hanging limb swings forward with +PITCH, an upright bone leans back with it; +ROLL tilts an
upright bone to the figure's right and a hanging one to its left).
"""
import math

from figurekit import PITCH, ROLL, YAW, Clip, sides

P, Y, R = PITCH, YAW, ROLL


# ---------------------------------------------------------------------------------------------
# The ghost


def hair_hang(nod, front=0.0, back=0.0):
    """The hair's bones turned back against the nod of the head (neck and head pitch together),
    so that it hangs straight down instead of swinging with the skull, plus a sway."""
    return {"hairFront": [(P, -nod + front)], "hairFront2": [(P, -3)], "hairBack": [(P, -nod + back)]}


def ghost_hang(t, tilt=0.0, lean=0.0):
    """Her standing pose: head hanging forward and to one side, shoulders dropped, arms loose."""
    pose = {"spine": [(P, -4 - lean * 0.5)], "chest": [(P, -3 - lean * 0.5)], "neck": [(P, -14)],
            "head": [(P, -16), (R, tilt)], **hair_hang(-30 - lean, front=4)}
    pose.update(sides(lambda s, sign: {f"upperArm{s}": [(P, 4), (R, sign * -3)], f"forearm{s}": [(P, 8)],
                                       f"fingers{s}": [(P, 6)], f"fingerTips{s}": [(P, 10)]}))
    return pose


def ghost_idle():
    c = Clip("Idle", 4.0, True)
    for k in range(9):
        t = 0.5 * k
        a = math.sin(2 * math.pi * k / 8)
        b = math.sin(2 * math.pi * k / 8 + 1.3)
        pose = ghost_hang(t, tilt=-10 + 14 * (0.5 + 0.5 * math.sin(2 * math.pi * k / 8 - 0.6)))
        pose["hips"] = [(R, 2.2 * a), (Y, 2 * b)]
        pose["spine"] += [(R, -1.6 * a)]
        pose["chest"] += [(R, -1.2 * a), (P, 1.5 * b)]
        pose["hairFront"] += [(R, 3 * b)]
        pose["hairBack"] += [(P, -3 * a)]
        pose["skirtFront"] = [(P, 2 * b)]
        pose["skirtBack"] = [(P, -2 * b)]
        # A finger twitches now and then.
        pose["fingersR"] = [(P, 6 + (12 if k == 5 else 0))]
        pose["fingersL"] = [(P, 6 + (10 if k == 2 else 0))]
        c.key(t, **pose)
    return c


def ghost_walk():
    """Slow, dragging: the left foot steps, the right drags behind with its toes on the floor."""
    c = Clip("Walk", 2.0, True)
    for k in range(9):
        t = 0.25 * k
        ph = 2 * math.pi * k / 8
        step, drag = math.sin(ph), math.sin(ph + math.pi)
        pose = ghost_hang(t, tilt=-8 + 3 * math.sin(ph), lean=6)
        pose["hips"] = [(R, 4 * math.sin(ph)), (Y, 5 * math.sin(ph))]
        pose["spine"] += [(R, -3 * math.sin(ph))]
        pose["thighL"] = [(P, 14 * step + 2)]
        pose["shinL"] = [(P, -16 * max(0.0, math.sin(ph + 0.9)) - 4)]
        pose["footL"] = [(P, -6 * max(0.0, -step))]
        pose["thighR"] = [(P, 6 * drag - 2)]
        pose["shinR"] = [(P, -8)]
        pose["footR"] = [(P, -30)]  # the toes drag
        pose["upperArmL"] = [(P, 4 - 6 * step), (R, 3)]
        pose["upperArmR"] = [(P, 4 - 4 * drag), (R, -3)]
        pose["skirtFront"] = [(P, 8 * step)]
        pose["skirtBack"] = [(P, 6 * step)]
        pose["hairFront"] += [(P, 3 * math.sin(ph * 2))]
        pose["hairBack"] += [(P, 4 * math.sin(ph * 2 + 1))]
        c.key(t, **pose)
        c.move(t, "hips", (0, -0.02 * abs(math.cos(ph)), 0))
    return c


def ghost_run():
    """Lurching: thrown forward, her arms out before her, long uneven strides, the head jerking."""
    c = Clip("Run", 0.8, True)
    for k in range(9):
        t = 0.1 * k
        ph = 2 * math.pi * k / 8
        s = math.sin(ph)
        pose = {"hips": [(P, -6), (R, 7 * s), (Y, 8 * s)], "spine": [(P, -14), (R, -4 * s)], "chest": [(P, -10)],
                "neck": [(P, 6)], "head": [(P, -4 + 10 * math.sin(ph * 2)), (R, 10 * math.sin(ph + 0.7))],
                # Strides mostly before her, the knee bending as the leg swings forward, so that
                # no foot kicks out behind the dress.
                "thighL": [(P, 15 * s + 8)], "thighR": [(P, -15 * s + 8)],
                "shinL": [(P, -28 * max(0.0, math.cos(ph)) - 6)], "shinR": [(P, -28 * max(0.0, -math.cos(ph)) - 6)],
                "footL": [(P, -10)], "footR": [(P, -10)],
                "upperArmL": [(P, 55 + 18 * s), (R, 12)], "upperArmR": [(P, 55 - 18 * s), (R, -12)],
                "forearmL": [(P, 20)], "forearmR": [(P, 20)],
                "fingersL": [(R, 14)], "fingersR": [(R, -14)],
                "hairFront": [(P, -14)], "hairFront2": [(P, -10)], "hairBack": [(P, -18 + 6 * math.sin(ph * 2))],
                "hairBack2": [(P, -10)], "skirtFront": [(P, 16 * s + 4)], "skirtBack": [(P, 12 * s - 4)]}
        c.key(t, **pose)
        c.move(t, "hips", (0, 0.035 * abs(math.sin(ph)) - 0.03, 0))
    return c


def ghost_strike(name, lift=0.0, lunge=1.0):
    """Both arms thrown out at the face before her, fingers spread, then closing to grab."""
    c = Clip(name, 1.1, False)
    rest = ghost_hang(0)
    reach = dict(ghost_hang(0, tilt=-4))
    reach.update({"spine": [(P, -10 * lunge)], "chest": [(P, -8 * lunge)], "neck": [(P, 4 + lift)], "head": [(P, -6 + lift)],
                  "hips": [(P, -4 * lunge)], "thighL": [(P, 14 * lunge)], "shinL": [(P, -8)], "thighR": [(P, -16 * lunge)],
                  **hair_hang(-2 + 2 * lift, front=-6)})
    reach.update(sides(lambda s, sign: {f"shoulder{s}": [(R, sign * 8)], f"upperArm{s}": [(P, 88 + lift), (R, sign * 14)],
                                        f"forearm{s}": [(P, 2)], f"hand{s}": [(P, -14)],
                                        f"fingers{s}": [(R, sign * 18), (P, -10)], f"fingerTips{s}": [(P, -8)]}))
    grab = dict(reach)
    grab.update(sides(lambda s, sign: {f"upperArm{s}": [(P, 80 + lift), (R, sign * 4)], f"forearm{s}": [(P, 14)],
                                       f"hand{s}": [(P, 10)], f"fingers{s}": [(P, 55), (R, sign * -10)],
                                       f"fingerTips{s}": [(P, 60)]}))
    c.key(0, **rest).key(0.16, **reach).key(0.42, **reach).key(0.56, **grab).key(0.8, **grab).key(1.1, **rest)
    c.move(0, "hips", (0, 0, 0)).move(0.16, "hips", (0, -0.03, 0.1 * lunge)).move(0.8, "hips", (0, -0.03, 0.1 * lunge))
    c.move(1.1, "hips", (0, 0, 0))
    return c


def ghost_roar():
    c = Clip("Roar", 1.3, False)
    rest = ghost_hang(0)
    roar = {"spine": [(P, 6)], "chest": [(P, 8)], "neck": [(P, 16)], "head": [(P, 24), (R, -8)], **hair_hang(20)}
    roar.update(sides(lambda s, sign: {f"shoulder{s}": [(R, sign * -10)], f"upperArm{s}": [(P, 34), (R, sign * -34)],
                                       f"forearm{s}": [(P, 20)], f"fingers{s}": [(R, sign * 20)]}))
    c.key(0, **rest).key(0.3, **roar).key(1.0, **roar).key(1.3, **rest)
    return c


def clips():
    return [ghost_idle(), ghost_walk(), ghost_run(), ghost_strike("Strike"), ghost_strike("Strike2", lift=14, lunge=0.6),
            ghost_strike("Strike3", lift=-12, lunge=1.4), ghost_roar()]
