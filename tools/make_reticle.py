#!/usr/bin/env python3
"""Writes content/textures/reticle.png: a white disc on a transparent square, its rim smoothed
over one pixel so the sight stays round when drawn small."""
import math
import pathlib
import struct
import zlib

SIZE = 64
RADIUS = SIZE / 2 - 2


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def rows():
    centre = (SIZE - 1) / 2
    for y in range(SIZE):
        row = bytearray([0])  # filter type: none
        for x in range(SIZE):
            d = math.hypot(x - centre, y - centre)
            alpha = max(0.0, min(1.0, RADIUS + 0.5 - d))
            row += bytes([255, 255, 255, round(alpha * 255)])
        yield bytes(row)


def png():
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    pixels = zlib.compress(b"".join(rows()), 9)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content" / "textures" / "reticle.png"
    out.write_bytes(png())
    print(out)
