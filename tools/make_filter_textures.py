#!/usr/bin/python3
"""Writes the textures that the image filters read:

- content/textures/filter_noise.png: tileable value noise in four octaves, a different field in
  each of red, green and blue (rain streaks, fog, snow on the screen, displacement);
- content/textures/filter_bump.png: a tangent-space normal map of rounded glass bumps (refraction);
- content/textures/filter_overlay.png: faint smudges and scratches on clear glass (refraction).

    /usr/bin/python3 tools/make_filter_textures.py [CONTENT_DIR]     (default: content; needs python3-numpy)
"""
import pathlib
import sys

import numpy as np

from noise import fractal
from pictures import png_array

SIZE = 256


def to_bytes(channels):
    return np.clip(np.stack(channels, axis=-1) * 255 + 0.5, 0, 255).astype(np.uint8)


def noise_texture(rng):
    return to_bytes([fractal(rng), fractal(rng), fractal(rng), np.ones((SIZE, SIZE))])


def bump_texture():
    y, x = np.mgrid[0:SIZE, 0:SIZE] / SIZE * 8 * 2 * np.pi
    height = np.sin(x) * np.sin(y)
    dx = np.cos(x) * np.sin(y)
    dy = np.sin(x) * np.cos(y)
    normal = np.stack([-dx, -dy, np.full_like(height, 2.0)], axis=-1)
    normal /= np.linalg.norm(normal, axis=-1, keepdims=True)
    n = normal * 0.5 + 0.5
    return to_bytes([n[..., 0], n[..., 1], n[..., 2], np.ones((SIZE, SIZE))])


def overlay_texture(rng):
    smudge = fractal(rng)
    alpha = np.clip((smudge - 0.55) * 1.5, 0, 0.5)
    scratches = np.zeros((SIZE, SIZE))
    for _ in range(24):
        x0, y0 = rng.integers(0, SIZE, 2)
        length, slope = rng.integers(20, 90), rng.uniform(-0.6, 0.6)
        for t in range(length):
            scratches[(y0 + int(t * slope)) % SIZE, (x0 + t) % SIZE] = 0.6
    alpha = np.maximum(alpha, scratches)
    tint = 0.85 + 0.15 * smudge
    return to_bytes([tint, tint, tint * 0.95, alpha])


def main():
    content = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "content")
    rng = np.random.default_rng(1977)
    textures = content / "textures"
    for name, rgba in (("filter_noise.png", noise_texture(rng)), ("filter_bump.png", bump_texture()),
                       ("filter_overlay.png", overlay_texture(rng))):
        (textures / name).write_bytes(png_array(rgba))
        print(textures / name)


if __name__ == "__main__":
    main()
