"""Value noise that wraps at the edges of a square picture, for textures that tile (python3-numpy)."""
import numpy as np


def value_noise(rng, cells, size=256):
    """Smooth random values on a grid of cells x cells over size x size pixels."""
    grid = rng.random((cells, cells))
    coords = np.arange(size) * cells / size
    i = np.floor(coords).astype(int)
    f = coords - i
    f = f * f * (3 - 2 * f)
    i0, i1 = i % cells, (i + 1) % cells
    top = grid[np.ix_(i0, i0)] * (1 - f)[None, :] + grid[np.ix_(i0, i1)] * f[None, :]
    bottom = grid[np.ix_(i1, i0)] * (1 - f)[None, :] + grid[np.ix_(i1, i1)] * f[None, :]
    return top * (1 - f)[:, None] + bottom * f[:, None]


def fractal(rng, cells=4, octaves=4, size=256):
    """Value noise over octaves from cells x cells, each twice as fine and half as strong; 0..1."""
    total = sum(value_noise(rng, cells << o, size) * 0.5 ** o for o in range(octaves))
    return (total - total.min()) / (total.max() - total.min())
