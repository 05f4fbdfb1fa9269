#!/usr/bin/env python3
"""Writes content/scenes/Lights.json: the test level of the animated lights and image filters.

A long hall with a bay for every light kind, ten on the left and nine on the right, each with its
own floor, ceiling and wall pieces (an object is lit by the eight lights that reach it most) and a
label naming the kind. The player starts at the south end. Every image filter sits on the
"Filters" object; in developer mode the F key shows them on the camera one after the other, with
the filter's name in the top left corner and the frame rate in the top right. A spinning cube, an
orbiting stone and a ring that grows and fades stand at the north end under a plain lamp.

    python3 tools/make_lights_level.py [CONTENT_DIR]     (default: content)
"""
import json
import os
import sys

BAY = 3.0
HALF_WIDTH = 3.0
HEIGHT = 3.0

# Kind, its fields, the light's colour.
WARM = [1.0, 0.72, 0.42, 1]
LAMPS = [
    ("Candle", {}, [1.0, 0.65, 0.3, 1]),
    ("Torch", {}, [1.0, 0.55, 0.25, 1]),
    ("Fire", {"calmTime": 3, "intenseTime": 2}, [1.0, 0.5, 0.2, 1]),
    ("VolatileFire", {}, [1.0, 0.45, 0.15, 1]),
    ("FireBehavior", {"fireIntensity": 0.08, "frequency": 0.6, "dualMode": True, "dualFireIntensity": 0.1,
                      "dualFrequency": 1, "mode1Time": 2, "mode2Time": 1.5, "windSimulation": True,
                      "windFrequency": 0.05, "windStrength": 1.6, "moveAround": True, "moveDistance": 0.05},
     [1.0, 0.5, 0.2, 1]),
    ("Flicker", {"minimumValue": 0.2}, WARM),
    ("FlickerBehavior", {"currentStay": "Randomize", "chanceToFlicker": 0.02, "maxFlickerTime": 0.8,
                         "minimumValue": 0.1}, WARM),
    ("HorrorFlicker", {}, [0.85, 0.9, 1.0, 1]),
    ("Blink", {"timeBetween": 0.8}, [1.0, 0.9, 0.6, 1]),
    ("BlinkBehavior", {"currentType": "ColorChange", "frequency": 0.6, "secondColor": [1, 0.1, 0.1, 1]}, [1, 0.85, 0.4, 1]),
    ("PoliceBehavior", {"blink": True, "distanceBetween": 0.6, "secondColor": [0.1, 0.2, 1, 1]}, [1, 0.1, 0.1, 1]),
    ("CalmEmergency", {}, [1, 0.15, 0.1, 1]),
    ("IntenseEmergency", {}, [1, 0.3, 0.05, 1]),
    ("Thunder", {"timeBetween": 7, "sound": "sounds/thunder.wav"}, [0.75, 0.8, 1.0, 1]),
    ("ThunderWindow", {"timeBetween": 5}, [0.8, 0.85, 1.0, 1]),
    ("DualColor", {"secondColor": [0.2, 0.4, 1, 1], "secondsBetween": 2}, [1, 0.5, 0.2, 1]),
    ("DualColorSimple", {"secondColor": [1, 0.3, 0.8, 1], "secondsBetween": 2}, [0.3, 1, 0.5, 1]),
    ("MoveBetween", {"secondsBetween": 2}, [0.9, 0.9, 1.0, 1]),
    ("MoveOneWay", {"secondsBetween": 2}, [0.9, 1.0, 0.8, 1]),
]

NOISE = "textures/filter_noise.png"
FILTERS = [
    ("AlcoholsPE", "Alcohols", {}), ("BlackHolesPE", "BlackHoles", {}), ("BleachsBypassPE", "BleachsBypass", {}),
    ("BlursLODPE", "BlursLOD", {"Iterations": 3, "Lod": 2}), ("CharcoalsPE", "Charcoals", {}),
    ("ColorsChannelPE", "ColorsChannel", {"Red": 1.4, "Blue": 0.6}), ("CRTsPE", "CRTs", {"Offset": [2, 0, 0], "RGBNoise": 0.05}),
    ("CrosshatchsPE", "Crosshatchs", {}), ("DistortedLensPE", "DistortedLens", {}), ("DotsPE", "Dots", {}),
    ("EdgesBlendPE", "EdgesBlend", {}), ("EdgesPE", "Edges", {"Threshold": 0.05}), ("EmbossPE", "Emboss", {}),
    ("ExposuresPE", "Exposures", {"Power": 0.8}), ("FocusedBlursPE", "FocusedBlurs", {}), ("GameboysPE", "Gameboys", {}),
    ("GlitchsPE", "Glitchs", {}), ("HeatsPE", "Heats", {}), ("HorizontalWavesPE", "HorizontalWaves", {}),
    ("LedsPE", "Leds", {}), ("LegosPE", "Legos", {"BlockSize": 24}), ("MosaicsPE", "Mosaics", {}),
    ("NegativesPE", "Negatives", {}), ("NightVisionsPE", "NightVisions", {}), ("PosterizesPE", "Posterizes", {"Level": 4}),
    ("PulsesPE", "Pulses", {}), ("RadialVolumesPE", "RadialVolumes", {}),
    ("RefractionsPE", "Refractions", {"Overlay": "textures/filter_overlay.png", "BumpMap": "textures/filter_bump.png"}),
    ("ScanningsPE", "Scannings", {"Threshold": 0.15}), ("SimpleDisplacementsPE", "SimpleDisplacements", {"Noise": NOISE}),
    ("SimplesNoisePE", "SimplesNoise", {}), ("SobelsPE", "Sobels", {}), ("StitchingsPE", "Stitchings", {}),
    ("TV70sPE", "TV70s", {"Noise": NOISE}), ("ThermalsPE", "Thermals", {"Threshold": 0.15}), ("TwoColorMixesPE", "TwoColorMixes", {"Luminance": 3}),
    ("UnderWatersPE", "UnderWaters", {}), ("VerticalWavesPE", "VerticalWaves", {}), ("VignettesPE", "Vignettes", {}),
    ("VintagesPE", "Vintages", {}), ("D2FogsPE", "D2Fogs", {"Density": 1.2}), ("D2FogsNoiseTexPE", "D2FogsNoiseTex", {"Noise": NOISE}),
    ("D2RainsPE", "D2Rains", {}), ("D2RainsFastPE", "D2RainsFast", {"Noise": NOISE}), ("D2SnowsPE", "D2Snows", {}),
]


def box(name, position, scale, material, collider=True):
    components = [{"type": "MeshRenderer", "fields": {"primitive": "Box", "material": material}}]
    if collider:
        components.append({"type": "BoxCollider"})
    return {"name": name, "static": True, "position": position, "scale": scale, "components": components}


def bay_of(index):
    """Side (-1 left, 1 right) and z of a lamp's bay."""
    side = -1 if index % 2 == 0 else 1
    return side, (index // 2) * BAY


def hall():
    rows = (len(LAMPS) + 1) // 2
    pieces = []
    for row in range(rows):
        z = row * BAY
        pieces.append(box(f"Floor{row}", [0, -0.25, z], [2 * HALF_WIDTH + 0.4, 0.5, BAY], "materials/Floor.json"))
        pieces.append(box(f"Ceiling{row}", [0, HEIGHT + 0.1, z], [2 * HALF_WIDTH + 0.4, 0.2, BAY], "materials/Ceiling.json"))
        for side, name in ((-1, "West"), (1, "East")):
            pieces.append(box(f"Wall{name}{row}", [side * (HALF_WIDTH + 0.1), HEIGHT / 2, z], [0.2, HEIGHT, BAY], "materials/Wall.json"))
    length = rows * BAY
    pieces.append(box("WallSouth", [0, HEIGHT / 2, -BAY / 2 - 0.1], [2 * HALF_WIDTH + 0.4, HEIGHT, 0.2], "materials/Wall.json"))
    pieces.append(box("WallNorth", [0, HEIGHT / 2, length - BAY / 2 + 0.1], [2 * HALF_WIDTH + 0.4, HEIGHT, 0.2], "materials/Wall.json"))
    return {"name": "Hall", "static": True, "children": pieces}


def lamp(index, kind, fields, color):
    side, z = bay_of(index)
    x = side * (HALF_WIDTH - 0.6)
    fields = dict(fields)
    children = []
    if kind in ("MoveBetween", "MoveOneWay"):
        # The light travels along the wall to the far side of its bay.
        fields["targetLocation"] = f"Lamps/{kind}/Target"
        children.append({"name": "Target", "position": [0, 0, BAY * 0.8]})
    light = {"type": "Light", "fields": {"type": "Point", "color": color, "intensity": 1.6, "range": 4.5}}
    return {"name": kind, "position": [x, 2.2, z - BAY * 0.4 if kind.startswith("Move") else z],
            "components": [light, {"type": kind, "fields": fields}], "children": children}


def label(index, kind):
    side, z = bay_of(index)
    # A label reads from the hall: its forward axis points into the wall.
    return {"name": f"Label{kind}", "position": [side * (HALF_WIDTH - 0.02), 2.75, z], "rotation": [0, 90 * side, 0],
            "components": [{"type": "Text3D", "fields": {"text": kind, "fontSize": 20, "characterSize": 0.05,
                                                         "color": [0.9, 0.9, 0.85, 1]}}]}


def filters():
    components = [{"type": "FilterShowcase", "fields": {"cycleKey": "F", "label": "Hud/FilterName"}}]
    for kind, shader, fields in FILTERS:
        components.append({"type": kind, "fields": dict({"Shader": f"shaders/{shader}.frag"}, **fields)})
    return {"name": "Filters", "components": components}


def hud():
    text = lambda name, anchor, pivot, position, value, extra=(): {
        "name": name, "components": [dict({"type": t, "fields": f}) for t, f in
                                     [("Text", {"anchor": anchor, "pivot": pivot, "position": position, "size": [420, 40],
                                                "text": value, "fontSize": 24, "color": [1, 1, 0.8, 0.9],
                                                "alignment": "UpperLeft" if anchor[0] == 0 else "UpperRight"})] + list(extra)]}
    return {"name": "Hud", "components": [{"type": "Canvas", "fields": {"mode": "ScreenSpace", "referenceHeight": 720, "sortOrder": 20}}],
            "children": [text("FilterName", [0, 1], [0, 1], [16, -12], "none"),
                         text("Hint", [0, 1], [0, 1], [16, -44], "F: next filter"),
                         text("Fps", [1, 1], [1, 1], [-16, -12], "", [("FpsGui", {"Text": "Hud/Fps", "updateInterval": 0.5})])]}


def decorations(length):
    z = length - BAY
    return {"name": "Decorations", "children": [
        {"name": "Lamp", "position": [0, 2.6, z - 0.5],
         "components": [{"type": "Light", "fields": {"type": "Point", "color": [0.8, 0.85, 1, 1], "intensity": 1.2, "range": 4}}]},
        {"name": "Spinner", "position": [0, 1.2, z], "scale": [0.4, 0.4, 0.4],
         "components": [{"type": "MeshRenderer", "fields": {"primitive": "Box", "material": "materials/Metal.json"}},
                        {"type": "SimpleRotater", "fields": {"XSpeed": 0.6, "YSpeed": 1.2, "ZSpeed": 0}}]},
        {"name": "Pillar", "position": [0, 0.4, z + 0.2], "scale": [0.3, 0.8, 0.3],
         "components": [{"type": "MeshRenderer", "fields": {"primitive": "Cylinder", "material": "materials/Stone.json"}}]},
        {"name": "Orbiter", "position": [0.8, 1.2, z + 0.2], "scale": [0.15, 0.15, 0.15],
         "components": [{"type": "MeshRenderer", "fields": {"primitive": "Sphere", "material": "materials/Stone.json"}},
                        {"type": "SimpleRotaterAround", "fields": {"Around": [0, 1, 0], "Angle": 2, "ToRotateAround": "Decorations/Pillar"}}]},
        {"name": "Ring", "position": [0, 0.02, z - 1.2], "rotation": [90, 0, 0], "scale": [0.3, 0.3, 0.3],
         "components": [{"type": "SpriteRenderer", "fields": {"texture": "textures/reticle.png", "color": [0.6, 0.8, 1, 0.8]}},
                        {"type": "Circles", "fields": {"_Range": 2, "_Speed": 0.8, "Latency": 1, "Timer": 3}}]},
    ]}


def scene():
    rows = (len(LAMPS) + 1) // 2
    return {"objects": [
        {"name": "Management", "tag": "Management", "components": [{"type": "Management", "fields": {"Stage": -1}}, {"type": "Stages"}]},
        {"name": "Environment", "components": [{"type": "Environment", "fields": {"ambientLight": [0.05, 0.05, 0.07], "ambientIntensity": 1}}]},
        hall(),
        {"name": "Lamps", "children": [lamp(i, *row) for i, row in enumerate(LAMPS)]},
        {"name": "Labels", "children": [label(i, row[0]) for i, row in enumerate(LAMPS)]},
        decorations(rows * BAY),
        filters(),
        hud(),
        {"name": "Player", "template": "templates/Player", "position": [0, 0.98, -0.8]},
    ]}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    path = os.path.join(content, "scenes", "Lights.json")
    with open(path, "w") as out:
        json.dump(scene(), out, indent=1)
        out.write("\n")
    print(path)


if __name__ == "__main__":
    main()
