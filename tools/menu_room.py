"""The room behind the main menus: a corner of the house at night. Moonlight falls through a window
in the far wall; an armchair waits beside a nightstand where a candle flickers; the menu music
plays. Both main menus stand in it: the screen menu's camera looks at the far wall from the near
end, the headset menu's player stands in the middle with the panels floating before them.

Units are metres, +z runs from the near end to the far wall, the floor lies at y = 0.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "levels"))
import kit  # noqa: E402

WALLPAPER, FLOOR, CEILING = ("materials/surfaces/WallpaperFaded.json", "materials/surfaces/WoodFloor.json",
                             "materials/surfaces/Plaster.json")
WIDTH, NEAR, FAR, HEIGHT = 3.4, -2.6, 4.0, 2.7  # half width, the end walls' z, the ceiling
WINDOW_X, SILL, WINDOW_TOP = -2.0, 0.9, 2.2
MENU_MUSIC = "sounds/music/menu.ogg"


def props():
    furniture = [
        kit.prop("Window", "templates/props/WindowFrame", (WINDOW_X, SILL, FAR + 0.1)),
        kit.prop("Armchair", "templates/props/Armchair", (1.6, 0, 2.6), yaw=-25),
        kit.prop("Nightstand", "templates/props/Nightstand", (2.55, 0, 3.2), yaw=-10),
        kit.prop("Rug", "templates/props/Rug", (0.4, 0, 2.0), yaw=4),
        kit.prop("Clock", "templates/props/GrandfatherClock", (-3.1, 0, 3.4), yaw=-90),
        kit.prop("Picture", "templates/props/PictureFrame", (0.6, 1.35, FAR)),
    ]
    curtains = [kit.box(f"Curtain{side}", [WINDOW_X + dx, 1.45, FAR - 0.2], [0.3, 2.2, 0.08],
                        "materials/surfaces/Carpet.json", collider=False)
                for side, dx in (("Left", -0.7), ("Right", 0.7))]
    return furniture + curtains


def candle(position):
    """A candle whose flame wavers: the room's warm light."""
    x, y, z = position
    flame = kit.light("Flame", [x, y + 0.2, z], (1, 0.62, 0.3), 1.3, 5, behaviour="Candle")
    flame["children"] = [{"name": "Glow", "scale": [0.025, 0.045, 0.025], "components": [
        kit.part("MeshRenderer", {"primitive": "Sphere", "material": "materials/Flame.json", "castShadows": False})]}]
    wax = {"name": "Wax", "static": True, "position": [x, y + 0.08, z], "scale": [0.06, 0.08, 0.06],
           "components": [kit.part("MeshRenderer", {"primitive": "Cylinder", "material": "materials/Wax.json"})]}
    return [wax, flame]


def room_objects(ambient=(0.1, 0.1, 0.14)):
    """The room, its lights and its music, to put beside a menu scene's own objects."""
    walls = kit.wall("FarWall", "x", -WIDTH - 0.2, WIDTH + 0.2, FAR + 0.1, WALLPAPER, height=HEIGHT,
                     openings=[(WINDOW_X, 1.0, SILL, WINDOW_TOP)])
    walls += kit.wall("NearWall", "x", -WIDTH - 0.2, WIDTH + 0.2, NEAR - 0.1, WALLPAPER, height=HEIGHT)
    walls += kit.wall("LeftWall", "z", NEAR, FAR, -WIDTH - 0.1, WALLPAPER, height=HEIGHT)
    walls += kit.wall("RightWall", "z", NEAR, FAR, WIDTH + 0.1, WALLPAPER, height=HEIGHT)
    shell = [kit.slab("Floor", -WIDTH, NEAR, WIDTH, FAR, 0, FLOOR), kit.slab("Ceiling", -WIDTH, NEAR, WIDTH, FAR, HEIGHT + 0.2, CEILING)]
    # The night beyond the window, and the moon in it.
    night = [kit.box("Night", [WINDOW_X, 1.6, FAR + 1.2], [3, 3, 0.1], "materials/menu/NightSky.json", collider=False),
             {"name": "Moon", "static": True, "position": [WINDOW_X - 0.5, 2.05, FAR + 1.1], "scale": [0.22, 0.22, 0.05],
              "components": [kit.part("MeshRenderer", {"primitive": "Sphere", "material": "materials/menu/Moon.json"})]}]
    moonlight = kit.light("Moonlight", [WINDOW_X, 1.9, FAR - 0.5], (0.55, 0.65, 0.9), 1.1, 5.5)
    return [
        kit.environment(list(ambient)),
        kit.group("Room", shell + walls + night + props()),
        {"name": "Lights", "children": [moonlight] + candle((2.55, 0.6, 3.3))},
        kit.sound("MenuMusic", MENU_MUSIC, volume=0.5, play=True),
    ]


MATERIALS = {
    "NightSky": {"shader": "Standard", "properties": {"_Color": [0.05, 0.07, 0.12], "_EmissionColor": [0.04, 0.06, 0.11]}},
    "Moon": {"shader": "Unlit/Color", "properties": {"_Color": [0.78, 0.82, 0.9, 1]}},
}


def write_materials(content, write):
    folder = os.path.join(content, "materials", "menu")
    os.makedirs(folder, exist_ok=True)
    for name, material in MATERIALS.items():
        write(os.path.join(folder, name + ".json"), material)
