#!/usr/bin/python3
"""Writes the surface textures of the levels and their materials:

- content/textures/surfaces/NAME.png: a seamless 256 x 256 tile (every pattern and every noise
  field wraps at the edges), dark and desaturated for a house at night but readable under a warm
  lamp;
- content/materials/surfaces/NAME.json: the Standard shader with that texture laid by world
  position (`_Tiling`, metres per repeat, so the pattern shows at true scale on boxes of any size)
  and a gloss to suit it.

Every texture is seeded on its own, so running the tool again writes the same files.

    /usr/bin/python3 tools/make_surface_textures.py [CONTENT_DIR]     (default: content; needs python3-numpy)
"""
import json
import pathlib
import sys
import zlib

import numpy as np

from noise import fractal, value_noise
from pictures import png_array

SIZE = 256
Y, X = (np.mgrid[0:SIZE, 0:SIZE] + 0.5) / SIZE  # pixel centres, 0..1 over the tile, y from the top


def streaks(rng, across, along, vertical=False):
    """Noise stretched into streaks (wood grain, bark, grass blades): across cells side by side,
    along cells down each streak, running along the tile's width or, vertical, its height."""
    grid = rng.random((along, across)) if vertical else rng.random((across, along))
    rows, cols = grid.shape
    ry, rx = np.arange(SIZE) * rows / SIZE, np.arange(SIZE) * cols / SIZE
    iy, ix = np.floor(ry).astype(int), np.floor(rx).astype(int)
    fy, fx = ry - iy, rx - ix
    fy, fx = fy * fy * (3 - 2 * fy), fx * fx * (3 - 2 * fx)
    a = grid[np.ix_(iy % rows, ix % cols)] * (1 - fx)[None, :] + grid[np.ix_(iy % rows, (ix + 1) % cols)] * fx[None, :]
    b = grid[np.ix_((iy + 1) % rows, ix % cols)] * (1 - fx)[None, :] + grid[np.ix_((iy + 1) % rows, (ix + 1) % cols)] * fx[None, :]
    return a * (1 - fy)[:, None] + b * fy[:, None]


def tint(field, dark, light):
    """A colour ramp from dark to light (sRGB 0..1 triples) over a 0..1 field."""
    f = np.clip(field, 0, 1)[..., None]
    return np.array(dark)[None, None, :] * (1 - f) + np.array(light)[None, None, :] * f


def cells(u, v, columns, rows, stagger=0.0):
    """Where each pixel lies in a grid of bricks, boards or tiles: the cell's column and row, and
    the distance to the cell's nearest edge in tile units. Every other row moves by stagger cells."""
    row = np.floor(v * rows)
    shifted = u * columns + stagger * (row % 2)
    column = np.floor(shifted) % columns
    fu, fv = shifted % 1.0, (v * rows) % 1.0
    edge = np.minimum(np.minimum(fu, 1 - fu) / columns, np.minimum(fv, 1 - fv) / rows)
    return column, row, edge


def per_cell(rng, column, row, columns, rows):
    """A random value for each cell of a grid."""
    table = rng.random((int(rows), int(columns)))
    return table[row.astype(int) % int(rows), column.astype(int) % int(columns)]


def grooves(edge, width):
    """1 inside a cell, falling to 0 in the joints of the given width (tile units)."""
    return np.clip((edge - width * 0.5) / (width * 0.5), 0, 1)


def wallpaper(rng, faded):
    """Stripes and a repeating diamond-and-leaf motif, aged by damp stains; the faded paper has
    lost most of its contrast and carries more stains."""
    motif_u, motif_v = (X * 4) % 1.0 - 0.5, (Y * 4 + 0.5 * (np.floor(X * 4) % 2)) % 1.0 - 0.5
    diamond = np.abs(motif_u) + np.abs(motif_v) * 0.8
    leaf = np.exp(-((diamond - 0.28) / 0.04) ** 2) + np.exp(-(diamond / 0.07) ** 2)
    stripe = 0.5 + 0.5 * np.cos(2 * np.pi * X * 16)
    pattern = np.clip(0.55 * leaf + 0.12 * stripe, 0, 1)
    stains = fractal(rng, 2, 5)
    grain = fractal(rng, 16, 3)
    contrast = 0.35 if faded else 0.8
    base = tint(pattern * contrast + 0.1 * grain, (0.3, 0.28, 0.24) if faded else (0.26, 0.29, 0.24),
                (0.52, 0.48, 0.39) if faded else (0.58, 0.52, 0.36))
    damp = np.clip((stains - (0.45 if faded else 0.6)) * 3, 0, 1)[..., None]
    return base * (1 - 0.45 * damp) + np.array([0.1, 0.08, 0.04]) * 0.45 * damp


def boards(rng, columns, rows, light, dark, joint, knots):
    """Boards along the tile's width: a tint per board, long grain, dark joints, a few knots."""
    column, row, edge = cells(X, Y, columns, rows, stagger=0.5)
    shade = per_cell(rng, column, row, columns, rows)
    grain = streaks(rng, 48, 2)
    rings = 0.5 + 0.5 * np.sin(2 * np.pi * (Y * rows * 3 + grain * 2.5))
    wood = 0.35 * shade + 0.35 * grain + 0.3 * rings
    for _ in range(knots):
        cx, cy = rng.random(2)
        d = np.hypot(((X - cx + 0.5) % 1 - 0.5) * 3, ((Y - cy + 0.5) % 1 - 0.5) * 6)
        wood -= 0.5 * np.exp(-(d / 0.06) ** 2)
    colour = tint(wood, dark, light)
    return colour * (0.25 + 0.75 * grooves(edge, joint))[..., None]


def wood_floor(rng):
    return boards(rng, 2, 8, (0.42, 0.3, 0.2), (0.16, 0.1, 0.06), 0.006, 3)


def planks(rng):
    """Rough weathered boards: greyer, wider, with broad gaps."""
    colour = boards(rng, 1, 5, (0.38, 0.34, 0.28), (0.12, 0.1, 0.08), 0.014, 4)
    dirt = fractal(rng, 4, 4)[..., None]
    return colour * (0.75 + 0.35 * dirt)


def plaster(rng):
    """Uneven lime plaster with hairline cracks and grime gathered low."""
    body = fractal(rng, 3, 5)
    # Hairlines where a smooth field crosses its middle, only in parts of the wall.
    crack_field = fractal(rng, 2, 5)
    cracks = np.exp(-((crack_field - 0.5) / 0.004) ** 2) * np.clip((fractal(rng, 2, 2) - 0.5) * 4, 0, 1)
    colour = tint(0.55 + 0.45 * body, (0.3, 0.29, 0.26), (0.52, 0.5, 0.45))
    return colour * (1 - 0.3 * cracks)[..., None]


def tiles(rng, columns, light, dark, grout, chequer):
    """Square tiles: a slight tint per tile, glaze noise, grout lines and grime in the joints."""
    column, row, edge = cells(X, Y, columns, columns)
    shade = per_cell(rng, column, row, columns, columns)
    glaze = fractal(rng, 8, 3)
    if chequer:
        tone = np.where((column + row) % 2 == 0, 0.85, 0.2) + 0.08 * shade
    else:
        tone = 0.7 + 0.2 * shade
    colour = tint(tone * (0.85 + 0.15 * glaze), dark, light)
    grime = fractal(rng, 4, 4)
    joint = grooves(edge, 0.012)[..., None]
    return colour * joint + np.array(grout) * (0.6 + 0.4 * grime)[..., None] * (1 - joint)


def brick(rng):
    """Bricks in stretcher bond: a colour per brick, rough faces, recessed mortar."""
    column, row, edge = cells(X, Y, 4, 12, stagger=0.5)
    shade = per_cell(rng, column, row, 4, 12)
    rough = fractal(rng, 16, 3)
    face = tint(0.4 * shade + 0.6 * rough, (0.2, 0.1, 0.08), (0.45, 0.26, 0.2))
    mortar = tint(fractal(rng, 8, 3), (0.2, 0.19, 0.17), (0.36, 0.34, 0.3))
    joint = grooves(edge, 0.014)[..., None]
    return face * joint + mortar * (1 - joint)


def periodic_distance(points, count):
    """For every pixel, the distances to the nearest and second nearest of points that repeat
    with the tile (cells of a Voronoi pattern that wraps), and the index of the nearest."""
    best = np.full((SIZE, SIZE), 9.0)
    second = np.full((SIZE, SIZE), 9.0)
    nearest = np.zeros((SIZE, SIZE), dtype=int)
    for k in range(count):
        dx = (X - points[k, 0] + 0.5) % 1.0 - 0.5
        dy = (Y - points[k, 1] + 0.5) % 1.0 - 0.5
        d = np.hypot(dx, dy)
        closer = d < best
        second = np.where(closer, best, np.minimum(second, d))
        nearest = np.where(closer, k, nearest)
        best = np.minimum(best, d)
    return best, second, nearest


def stone(rng):
    """Irregular grey stones set in dark joints, each stone its own shade, lichen in places."""
    # One stone to each cell of a 5 x 5 grid, moved about in it: even sizes, no slivers.
    grid = (np.stack(np.meshgrid(np.arange(5), np.arange(5)), axis=-1).reshape(-1, 2) + 0.5
            + rng.uniform(-0.3, 0.3, (25, 2))) / 5
    count = len(grid)
    best, second, nearest = periodic_distance(grid, count)
    shade = rng.random(count)[nearest]
    rough = fractal(rng, 12, 4)
    face = tint(0.45 * shade + 0.55 * rough, (0.17, 0.17, 0.17), (0.43, 0.42, 0.4))
    lichen = np.clip((fractal(rng, 4, 4) - 0.62) * 4, 0, 1)[..., None]
    face = face * (1 - 0.5 * lichen) + np.array([0.22, 0.25, 0.15]) * 0.5 * lichen
    joint = np.clip((second - best - 0.008) / 0.012, 0, 1)[..., None]
    return face * (0.2 + 0.8 * joint)


def concrete(rng):
    """Cast concrete: fine grit, pits, rain stains and form-work seams."""
    grit = fractal(rng, 32, 3)
    body = fractal(rng, 3, 4)
    pits = (value_noise(rng, 64) > 0.86) * 0.4
    colour = tint(0.4 + 0.35 * body + 0.25 * grit - pits, (0.2, 0.2, 0.19), (0.42, 0.41, 0.39))
    seam = np.exp(-((Y - 0.5) / 0.004) ** 2)[..., None]
    return colour * (1 - 0.35 * seam)


def grass(rng):
    """Dark wet grass: blades as short vertical streaks over patchy earth."""
    blades = streaks(rng, 96, 12, vertical=True) * 0.6 + streaks(rng, 160, 20, vertical=True) * 0.4
    patches = fractal(rng, 3, 4)
    earth = np.clip((patches - 0.7) * 4, 0, 1)[..., None]
    colour = tint(blades * (0.6 + 0.4 * patches), (0.05, 0.08, 0.04), (0.22, 0.3, 0.14))
    return colour * (1 - earth) + tint(fractal(rng, 16, 3), (0.1, 0.08, 0.05), (0.22, 0.17, 0.11)) * earth


def mud(rng):
    """Churned mud with darker wet hollows and a few pebbles."""
    body = fractal(rng, 4, 5)
    wet = np.clip((fractal(rng, 3, 3) - 0.55) * 3, 0, 1)
    pebbles = np.clip((value_noise(rng, 48) - 0.8) * 6, 0, 1)
    colour = tint(body * (1 - 0.6 * wet), (0.07, 0.05, 0.035), (0.27, 0.2, 0.13))
    return colour * (1 - pebbles[..., None]) + np.array([0.3, 0.28, 0.25]) * pebbles[..., None]


def bark(rng):
    """Deep vertical furrows of an old tree's bark, ridged and broken."""
    ridges = streaks(rng, 10, 3, vertical=True)
    fine = streaks(rng, 40, 8, vertical=True)
    furrow = np.clip(ridges * 1.4 - 0.2, 0, 1) ** 1.5
    breaks = fractal(rng, 8, 3)
    colour = tint(0.6 * furrow + 0.25 * fine + 0.15 * breaks, (0.05, 0.045, 0.04), (0.3, 0.26, 0.21))
    moss = np.clip((fractal(rng, 4, 3) - 0.65) * 4, 0, 1)[..., None] * (1 - furrow[..., None])
    return colour * (1 - 0.6 * moss) + np.array([0.15, 0.2, 0.1]) * 0.6 * moss


def water(rng):
    """Dark still water: slow ripples that wrap with the tile and a murky depth."""
    ripples = sum(np.sin(2 * np.pi * (kx * X + ky * Y) + rng.random() * 6.283) / (1 + abs(kx) + abs(ky))
                  for kx, ky in ((3, 1), (-2, 4), (5, -3), (1, 6), (-7, 2)))
    depth = fractal(rng, 3, 4)
    field = 0.5 + 0.25 * ripples / 1.2
    return tint(0.55 * field + 0.45 * depth, (0.02, 0.035, 0.04), (0.1, 0.15, 0.16))


def rusted_metal(rng):
    """Corrugated sheet metal eaten by rust: grey ridges, orange-brown patches and runs."""
    ridges = 0.5 + 0.5 * np.cos(2 * np.pi * X * 10)
    metal = tint(0.5 * ridges + 0.5 * fractal(rng, 16, 3), (0.16, 0.17, 0.18), (0.4, 0.41, 0.42))
    rust_field = fractal(rng, 4, 5) + 0.35 * streaks(rng, 24, 2, vertical=True)
    rust = np.clip((rust_field - 0.7) * 3, 0, 1)[..., None]
    rusty = tint(fractal(rng, 24, 3), (0.17, 0.07, 0.03), (0.42, 0.2, 0.08)) * (0.7 + 0.3 * ridges[..., None])
    return metal * (1 - rust) + rusty * rust


def roof(rng):
    """Slate shingles in overlapping rows: each slate its own shade, the lower edge shadowed."""
    column, row, edge = cells(X, Y, 6, 8, stagger=0.5)
    shade = per_cell(rng, column, row, 6, 8)
    fv = (Y * 8) % 1.0
    overlap = np.clip(1.2 - fv, 0.2, 1)  # darker where the row above overhangs
    colour = tint(0.5 * shade + 0.5 * fractal(rng, 16, 3), (0.08, 0.085, 0.1), (0.28, 0.29, 0.32))
    return colour * (overlap * grooves(edge, 0.01))[..., None] + 0.02


def carpet(rng):
    """A worn patterned runner: a deep red field, a darker lattice, threadbare patches."""
    lattice = np.minimum(np.abs((X * 4 + Y * 4) % 1 - 0.5), np.abs((X * 4 - Y * 4) % 1 - 0.5))
    motif = np.exp(-(lattice / 0.05) ** 2)
    pile = fractal(rng, 64, 2)
    worn = np.clip((fractal(rng, 3, 4) - 0.6) * 3, 0, 1)[..., None]
    colour = tint(0.7 - 0.45 * motif + 0.2 * pile, (0.1, 0.03, 0.03), (0.38, 0.12, 0.1))
    return colour * (1 - worn) + tint(pile, (0.22, 0.16, 0.13), (0.34, 0.26, 0.2)) * worn


def chalkboard(rng):
    """Slate-green board with half-wiped chalk smears and the ghost of a lesson: rows of words,
    each a scribble of fine chalk marks."""
    smear = np.clip((fractal(rng, 4, 4) - 0.45) * 1.5, 0, 1)
    scribble = np.clip((value_noise(rng, 128) - 0.55) * 4, 0, 1)
    words = np.zeros((SIZE, SIZE))
    for line in range(7):
        y0 = (line + 0.5) / 7 + 0.01 * rng.uniform(-1, 1)
        x = 0.05 + rng.random() * 0.15
        while x < 0.85:
            length = 0.03 + 0.08 * rng.random()
            along = X - x
            words = np.maximum(words, (along >= 0) & (along < length) & (np.abs(Y - y0 - 0.03 * along) < 0.014))
            x += length + 0.02 + 0.02 * rng.random()
    board = tint(fractal(rng, 24, 3), (0.07, 0.1, 0.08), (0.13, 0.17, 0.14))
    chalk = np.clip(0.3 * smear + 0.45 * words * scribble, 0, 1)[..., None]
    return board * (1 - chalk) + np.array([0.6, 0.62, 0.6]) * chalk


def sand(rng):
    """Damp grey-brown shore sand: fine grains, ripples left by the water and a few shells."""
    grains = fractal(rng, 64, 2)
    ripples = 0.5 + 0.5 * np.sin(2 * np.pi * (Y * 6 + 0.4 * fractal(rng, 2, 3)))
    shells = np.clip((value_noise(rng, 64) - 0.9) * 8, 0, 1)
    colour = tint(0.5 * grains + 0.3 * ripples + 0.2 * fractal(rng, 4, 3), (0.2, 0.18, 0.14), (0.44, 0.4, 0.32))
    return colour * (1 - shells[..., None]) + 0.6 * shells[..., None]


# name: (texture maker, metres per repeat, gloss)
SURFACES = {
    "Wallpaper": (lambda rng: wallpaper(rng, False), 1.0, 0.05),
    "WallpaperFaded": (lambda rng: wallpaper(rng, True), 1.0, 0.03),
    "WoodFloor": (wood_floor, 1.6, 0.35),
    "Planks": (planks, 1.2, 0.1),
    "Plaster": (plaster, 2.0, 0.05),
    "Tiles": (lambda rng: tiles(rng, 4, (0.62, 0.6, 0.55), (0.12, 0.12, 0.12), (0.18, 0.17, 0.15), True), 1.2, 0.45),
    "HospitalTiles": (lambda rng: tiles(rng, 8, (0.5, 0.56, 0.52), (0.28, 0.32, 0.3), (0.22, 0.23, 0.21), False), 1.2, 0.5),
    "Brick": (brick, 0.9, 0.05),
    "Stone": (stone, 1.5, 0.1),
    "Concrete": (concrete, 2.0, 0.05),
    "Grass": (grass, 2.0, 0.05),
    "Mud": (mud, 2.0, 0.3),
    "Bark": (bark, 1.0, 0.05),
    "Water": (water, 4.0, 0.9),
    "RustedMetal": (rusted_metal, 1.5, 0.3),
    "Roof": (roof, 1.5, 0.2),
    "Carpet": (carpet, 1.0, 0.0),
    "Chalkboard": (chalkboard, 2.0, 0.1),
    "Sand": (sand, 2.0, 0.05),
}


def main():
    content = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content")
    textures, materials = content / "textures" / "surfaces", content / "materials" / "surfaces"
    textures.mkdir(parents=True, exist_ok=True)
    materials.mkdir(parents=True, exist_ok=True)
    for name, (make, tiling, gloss) in SURFACES.items():
        rng = np.random.default_rng(zlib.crc32(name.encode()))
        rgb = np.clip(make(rng) * 255 + 0.5, 0, 255).astype(np.uint8)
        (textures / f"{name}.png").write_bytes(png_array(rgb))
        material = {"shader": "Standard",
                    "properties": {"_MainTex": f"textures/surfaces/{name}.png", "_Tiling": tiling, "_Glossiness": gloss}}
        (materials / f"{name}.json").write_text(json.dumps(material) + "\n")
        print(f"{name}: {(textures / f'{name}.png').stat().st_size} bytes, {tiling} m a repeat")


if __name__ == "__main__":
    main()
