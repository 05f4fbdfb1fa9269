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
