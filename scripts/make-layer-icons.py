#!/usr/bin/env python3
"""Writes the 16 x 16 layer-state icons (lock, unlock, show, hide) as PNG."""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 16
INK = (0xd8, 0xd8, 0xd8, 0xff)


def png(pixels):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def canvas(paint):
    return [[INK if paint(x, y) else (0, 0, 0, 0) for x in range(SIZE)] for y in range(SIZE)]


def padlock(open_shackle):
    def paint(x, y):
        body = 3 <= x <= 12 and 8 <= y <= 14
        dx = x - (10 if open_shackle else 7.5)
        ring = 2.2 <= math.hypot(dx, y - 6) <= 3.6 and y <= 6
        legs = y in (6, 7) and (abs(dx + 2.9) < 0.8 or (abs(dx - 2.9) < 0.8 and not open_shackle))
        return body or ring or legs
    return paint


def eye(slashed):
    def paint(x, y):
        cx, cy = 7.5, 7.5
        outline = abs(math.hypot((x - cx) / 7.0, (y - cy) / 4.0) - 1.0) < 0.16
        pupil = math.hypot(x - cx, y - cy) <= 2.0
        slash = slashed and abs((x - 1.5) - (y - 1.5)) < 1.0 and 1 <= x <= 14
        return outline or pupil or slash
    return paint


def main(folder):
    out = Path(folder)
    for name, paint in (("Lock.png", padlock(False)), ("unlock.png", padlock(True)),
                        ("show.png", eye(False)), ("hide.png", eye(True))):
        (out / name).write_bytes(png(canvas(paint)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/Images")
