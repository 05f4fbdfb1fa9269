#!/usr/bin/python3
"""Writes the pictures that the prop materials lay by world position (content/textures/props/):

WoodGrain.png   the grain of planed wood, lines running along the picture's height, light and
                neutral so that each wood material's colour tints it (256 x 256, tiles)

    /usr/bin/python3 tools/make_prop_textures.py [CONTENT_DIR]     (default: content; python3-numpy)
"""
import pathlib
import sys

import numpy as np

from pictures import png_array

SIZE = 256


def stretched_noise(rng, across, down):
    """Smooth random values on a grid of `across` x `down` cells, wrapping at the edges: grain long
    along the picture's height when `down` is small."""
    grid = rng.random((down, across))

    def axis(cells):
        coords = np.arange(SIZE) * cells / SIZE
        i = np.floor(coords).astype(int)
        f = coords - i
        return i % cells, (i + 1) % cells, f * f * (3 - 2 * f)

    x0, x1, fx = axis(across)
    y0, y1, fy = axis(down)
    top = grid[np.ix_(y0, x0)] * (1 - fx) + grid[np.ix_(y0, x1)] * fx
    bottom = grid[np.ix_(y1, x0)] * (1 - fx) + grid[np.ix_(y1, x1)] * fx
    return top * (1 - fy)[:, None] + bottom * fy[:, None]


def wood_grain(rng):
    x = np.arange(SIZE)[None, :] / SIZE
    # Growth lines wander slowly sideways; whole cycles across the picture keep it tiling.
    wander = 1.2 * stretched_noise(rng, 4, 2) + 0.25 * stretched_noise(rng, 16, 4)
    phase = (22 * x + wander) % 1.0
    lines = np.clip(1 - np.abs(phase - 0.5) / 0.12, 0, 1) ** 2
    bands = stretched_noise(rng, 24, 3)
    fibres = stretched_noise(rng, 128, 16)
    shade = 0.84 - 0.16 * lines * (0.5 + bands) + 0.08 * (bands - 0.5) + 0.05 * (fibres - 0.5)
    tint = np.array([1.0, 0.94, 0.86])
    return np.clip(shade[:, :, None] * tint[None, None, :] * 255, 0, 255).astype(np.uint8)


def main():
    content = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    folder = content / "textures" / "props"
    folder.mkdir(parents=True, exist_ok=True)
    rng = np.random.default_rng(18)
    path = folder / "WoodGrain.png"
    path.write_bytes(png_array(wood_grain(rng)))
    print(path)


if __name__ == "__main__":
    main()
