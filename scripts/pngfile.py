# Writes 8-bit RGBA PNG files for the content scripts (scripts/make-sprites,
# scripts/make-gameplay): no compression settings to choose, the same pixels always
# give the same bytes.
import struct
import zlib


def write_png(path, width, height, rgba_rows):
    """rgba_rows: `height` rows of 4 * `width` values 0..255, top row first."""
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
