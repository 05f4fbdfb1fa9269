"""Small RGBA pictures as PNG files, written without an imaging library: each tool describes its
picture as a function from pixel centre to (r, g, b, a) in 0..1."""
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _byte(v):
    return max(0, min(255, round(v * 255)))


def png(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); x and y are pixel indices, y from the top."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter type: none
        for x in range(width):
            raw += bytes(_byte(c) for c in pixel(x, y))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))


def coverage(distance_inside):
    """Edge smoothing over one pixel: 1 well inside a shape, 0 outside."""
    return max(0.0, min(1.0, distance_inside + 0.5))


def _filtered(rows, kind, bpp):
    """Scanlines under one PNG filter (0 none, 1 sub, 2 up, 4 Paeth), from raw rows of bytes."""
    import numpy as np
    raw = rows.astype(np.int16)
    left = np.zeros_like(raw)
    left[:, bpp:] = raw[:, :-bpp]
    up = np.zeros_like(raw)
    up[1:] = raw[:-1]
    if kind == 0:
        return rows
    if kind == 1:
        return (raw - left).astype(np.uint8)
    if kind == 2:
        return (raw - up).astype(np.uint8)
    up_left = np.zeros_like(raw)
    up_left[1:, bpp:] = raw[:-1, :-bpp]
    p = left + up - up_left
    pa, pb, pc = np.abs(p - left), np.abs(p - up), np.abs(p - up_left)
    predictor = np.where((pa <= pb) & (pa <= pc), left, np.where(pb <= pc, up, up_left))
    return (raw - predictor).astype(np.uint8)


def png_array(pixels):
    """A PNG of an array of height x width x 3 (RGB) or 4 (RGBA) bytes; of the filters that PNG
    offers for a whole picture, the one that packs smallest."""
    height, width, channels = pixels.shape
    rows = pixels.reshape(height, width * channels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if channels == 4 else 2, 0, 0, 0)
    best = None
    for kind in (0, 1, 2, 4):
        lines = _filtered(rows, kind, channels)
        packed = zlib.compress(b"".join(bytes([kind]) + lines[y].tobytes() for y in range(height)), 9)
        if best is None or len(packed) < len(best):
            best = packed
    return b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", best) + _chunk(b"IEND", b"")
