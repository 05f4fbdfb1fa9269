#!/usr/bin/env python3
"""Writes the animation clips and controllers of the ghost and the walking enemy.

Both figures are rigid parts from primitives ("Figure" holds them; arms and head turn about
their joints). The enemy's walk carries root motion: its root track moves the enemy forward,
and the navigation agent takes that movement as its velocity.

    python3 tools/make_enemy_animations.py [CONTENT_DIR]     (default: content)
"""
import json
import os
import sys


def keys(*frames):
    return [list(f) for f in frames]


def clip(loop, tracks, length=None):
    out = {"loop": loop, "tracks": tracks}
    if length is not None:
        out["length"] = length
    return out


def arm_swing(path, base, swing, period, phase=0.0):
    """An arm that swings about x around its base pose over one period."""
    steps = 4
    frames = []
    for i in range(steps + 1):
        t = period * i / steps
        s = [0, swing, 0, -swing, 0][(i + int(phase * steps)) % steps] if i < steps else 0
        if i == steps:
            s = [0, swing, 0, -swing][int(phase * steps) % steps]
        frames.append((round(t, 4), base[0] + s, base[1], base[2]))
    return {"path": path, "rotation": keys(*frames)}


def bob(path, height, amount, period):
    return {"path": path, "position": keys((0, 0, height, 0), (period / 2, 0, height + amount, 0), (period, 0, height, 0))}


GHOST_ARM_L = (80, 0, 8)
GHOST_ARM_R = (80, 0, -8)


def ghost_clips():
    reach = lambda arm, base, lift, t: {"path": f"Figure/{arm}", "rotation": keys((0, *base), (t * 0.4, base[0] - lift, base[1], base[2]), (t, *base))}
    return {
        "Ghost_Idle": clip(True, [bob("Figure", 0, 0.06, 3.0)]),
        "Ghost_Walk": clip(True, [bob("Figure", 0, 0.08, 2.0), arm_swing("Figure/ArmL", GHOST_ARM_L, 6, 2.0),
                                  arm_swing("Figure/ArmR", GHOST_ARM_R, 6, 2.0, 0.5)]),
        "Ghost_Run": clip(True, [bob("Figure", 0, 0.1, 0.6), arm_swing("Figure/ArmL", GHOST_ARM_L, 12, 0.6),
                                 arm_swing("Figure/ArmR", GHOST_ARM_R, 12, 0.6, 0.5)]),
        "Ghost_Roar": clip(False, [{"path": "Figure/head", "rotation": keys((0, 0, 0, 0), (0.3, -12, 0, 0), (1.0, -12, 0, 0), (1.3, 0, 0, 0))},
                                   {"path": "Figure/ArmL", "rotation": keys((0, *GHOST_ARM_L), (0.3, 20, 0, 60), (1.0, 20, 0, 60), (1.3, *GHOST_ARM_L))},
                                   {"path": "Figure/ArmR", "rotation": keys((0, *GHOST_ARM_R), (0.3, 20, 0, -60), (1.0, 20, 0, -60), (1.3, *GHOST_ARM_R))}]),
        "Ghost_Attack1": clip(False, [reach("ArmL", GHOST_ARM_L, 60, 0.6)]),
        "Ghost_Attack2": clip(False, [reach("ArmR", GHOST_ARM_R, 60, 0.6)]),
        "Ghost_Attack3": clip(False, [reach("ArmL", GHOST_ARM_L, 50, 0.7), reach("ArmR", GHOST_ARM_R, 50, 0.7)]),
    }


ENEMY_ARM = (0, 0, 0)
WALK_SPEED = 1.1  # metres per second of the walk's root motion


def enemy_clips():
    swipe = lambda arm, lift, t: {"path": f"Figure/{arm}", "rotation": keys((0, 0, 0, 0), (t * 0.4, -lift, 0, 0), (t * 0.55, 30, 0, 0), (t, 0, 0, 0))}
    flinch = lambda angle, t: {"path": "Figure", "rotation": keys((0, 0, 0, 0), (t * 0.3, angle, 0, angle / 3), (t, 0, 0, 0))}
    fall = lambda angle, side, t: {"path": "Figure", "rotation": keys((0, 0, 0, 0), (t, angle, 0, side)),
                                   "position": keys((0, 0, 0, 0), (t, 0, -0.75, 0))}
    return {
        "Enemy_Idle": clip(True, [bob("Figure", 0, 0.03, 2.5), arm_swing("Figure/ArmL", ENEMY_ARM, 4, 2.5),
                                  arm_swing("Figure/ArmR", ENEMY_ARM, 4, 2.5, 0.5)]),
        "Enemy_Walk": clip(True, [{"path": "", "position": keys((0, 0, 0, 0), (1.0, 0, 0, WALK_SPEED))},
                                  bob("Figure", 0, 0.05, 0.5), arm_swing("Figure/ArmL", ENEMY_ARM, 25, 1.0),
                                  arm_swing("Figure/ArmR", ENEMY_ARM, 25, 1.0, 0.5),
                                  arm_swing("Figure/LegL", ENEMY_ARM, 25, 1.0, 0.5), arm_swing("Figure/LegR", ENEMY_ARM, 25, 1.0)]),
        "Enemy_Attack1": clip(False, [swipe("ArmR", 110, 1.0)]),
        "Enemy_Attack2": clip(False, [swipe("ArmL", 110, 1.0)]),
        "Enemy_Attack3": clip(False, [swipe("ArmL", 120, 1.1), swipe("ArmR", 120, 1.1)]),
        "Enemy_Shout": clip(False, [{"path": "Figure/Head", "rotation": keys((0, 0, 0, 0), (0.3, -35, 0, 0), (1.0, -35, 0, 0), (1.3, 0, 0, 0))}]),
        "Enemy_Hit1": clip(False, [flinch(-20, 0.5)]),
        "Enemy_Hit2": clip(False, [flinch(-15, 0.5), {"path": "Figure/Head", "rotation": keys((0, 0, 0, 0), (0.15, 0, 25, 0), (0.5, 0, 0, 0))}]),
        "Enemy_Hit3": clip(False, [flinch(-25, 0.6)]),
        "Enemy_Death1": clip(False, [fall(-85, 0, 1.0)]),
        "Enemy_Death2": clip(False, [fall(85, 0, 1.2)]),
        "Enemy_Death3": clip(False, [fall(-80, 30, 1.1)]),
        "Enemy_Dead": clip(False, [{"path": "Figure", "rotation": keys((0, -85, 0, 0), (0.1, -85, 0, 0)),
                                    "position": keys((0, 0, -0.75, 0), (0.1, 0, -0.75, 0))}]),
    }


def controller(default, states):
    return {"defaultState": default, "states": [{"name": n, "clip": f"animations/{c}.json", "loop": l} for n, c, l in states]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "content"
    folder = os.path.join(root, "animations")
    os.makedirs(folder, exist_ok=True)
    files = {**ghost_clips(), **enemy_clips()}
    files["Ghost"] = controller("_idle", [("_idle", "Ghost_Idle", True), ("walk_forward", "Ghost_Walk", True),
                                          ("run_forward", "Ghost_Run", True), ("roar", "Ghost_Roar", False),
                                          ("attack1", "Ghost_Attack1", False), ("attack2", "Ghost_Attack2", False),
                                          ("attack3", "Ghost_Attack3", False)])
    files["Enemy"] = controller("idle", [("idle", "Enemy_Idle", True), ("walk", "Enemy_Walk", True),
                                         ("attack1", "Enemy_Attack1", False), ("attack2", "Enemy_Attack2", False),
                                         ("attack3", "Enemy_Attack3", False), ("shout", "Enemy_Shout", False),
                                         ("hit1", "Enemy_Hit1", False), ("hit2", "Enemy_Hit2", False),
                                         ("hit3", "Enemy_Hit3", False), ("death1", "Enemy_Death1", False),
                                         ("death2", "Enemy_Death2", False), ("death3", "Enemy_Death3", False),
                                         ("dead", "Enemy_Dead", False)])
    for name, data in files.items():
        path = os.path.join(folder, name + ".json")
        with open(path, "w") as f:
            json.dump(data, f, separators=(",", ": "))
            f.write("\n")
        print(path)


if __name__ == "__main__":
    main()
