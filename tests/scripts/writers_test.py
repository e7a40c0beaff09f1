#!/usr/bin/env python3
"""The content writers: the PNG writer's own deflate stream decodes (with zlib) to the
bytes given, for runs, repeats a pixel or a row back, every match length and plain
noise, and a written PNG holds the pixels it was given."""
import os
import random
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from content.writers import deflate, write_png  # noqa: E402

rng = random.Random(5)
CASES = [
    ("Empty", b"", (4,)),
    ("OneByte", b"\x07", (4,)),
    ("PixelRun", bytes([255, 255, 255, 0]) * 5000, (4,)),
    ("RowRepeat", bytes(rng.randrange(256) for _ in range(257)) * 40, (4, 257)),
    ("EveryLength", b"".join(bytes([k % 251]) + b"\x01" * k for k in range(300)), (1,)),
    ("Noise", bytes(rng.randrange(256) for _ in range(20000)), (4, 129)),
    ("FarBack", bytes(rng.randrange(256) for _ in range(40000)) * 2, (40000,)),
]


class Deflate(unittest.TestCase):
    def test_streams_decode_to_what_was_given(self):
        for name, data, distances in CASES:
            with self.subTest(name):
                self.assertEqual(zlib.decompress(deflate(data, distances)), data)

    def test_a_png_holds_its_pixels(self):
        rows = [[v for x in range(33) for v in ((x * 7 + y) % 256, y, 255 - x, 255 if (x + y) % 3 else 0)]
                for y in range(20)]
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "t.png")
            write_png(path, 33, 20, rows)
            with open(path, "rb") as f:
                data = f.read()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", data[16:24])
        self.assertEqual((width, height), (33, 20))
        n = struct.unpack(">I", data[33:37])[0]
        self.assertEqual(data[37:41], b"IDAT")
        raw = zlib.decompress(data[41:41 + n])
        self.assertEqual(raw, b"".join(b"\x00" + bytes(r) for r in rows))


if __name__ == "__main__":
    unittest.main()
