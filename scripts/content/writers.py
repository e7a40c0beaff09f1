"""The writers every content script uses: JSON, binary glTF and PNG.

All of them write through an `Output`, which puts files under one assets folder (the
checkout's assets/, or a scratch folder when the content check regenerates) and keeps
the list of what it wrote. Every writer gives the same bytes for the same input on any
machine: dicts are written in insertion order, floats in Python's shortest round-trip
form, PNGs through a compressor of our own (zlib's output varies between its builds).
"""
import json
import os
import struct
import zlib


class Output:
    """An assets folder the generators write into; remembers every file written."""

    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.written = []  # paths relative to root, in the order written

    def path(self, rel):
        """The absolute path of `rel` (a path below the assets folder), its folder made."""
        rel = rel.replace("\\", "/")
        if rel.startswith("/") or ".." in rel.split("/"):
            raise ValueError("an asset path stays inside the assets folder: %r" % rel)
        if rel in self.written:
            # Two generators writing one file would hide one of them.
            raise ValueError("%s is written twice" % rel)
        self.written.append(rel)
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full

    def json(self, rel, doc):
        write_json(self.path(rel), doc)

    def bytes(self, rel, data):
        with open(self.path(rel), "wb") as f:
            f.write(data)

    def png(self, rel, width, height, rgba_rows):
        write_png(self.path(rel), width, height, rgba_rows)


# ---------------------------------------------------------------------------
# JSON
# ---------------------------------------------------------------------------
def dumps(v, indent=0):
    """JSON with objects one key a line and lists of plain values kept on one line."""
    pad = " " * indent
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = ['%s "%s": %s' % (pad, k, dumps(x, indent + 1)) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if v and all(isinstance(x, str) for x in v) and sum(len(x) for x in v) > 100:
            return "[\n" + ",\n".join(pad + " " + json.dumps(x) for x in v) + "\n" + pad + "]"
        if all(not isinstance(x, (dict, list)) or (isinstance(x, list) and all(
                not isinstance(y, (dict, list)) for y in x)) for x in v):
            return json.dumps(v, separators=(",", ":"))
        return "[\n" + ",\n".join(pad + " " + dumps(x, indent + 1) for x in v) + "\n" + pad + "]"
    return json.dumps(v)


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(dumps(doc))
        f.write("\n")


# ---------------------------------------------------------------------------
# Binary glTF 2.0
# ---------------------------------------------------------------------------
def glb(name, parts, generator):
    """A binary glTF of one mesh. `parts`: (material, positions, normals, indices) each,
    in the engine's left-handed space; the file is right-handed (X mirrored, corners
    listed the other way round: the loader mirrors both back)."""
    blob = bytearray()
    views, accessors, prims, mats = [], [], [], []

    def view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    for mi, (mat, pos, nor, idx) in enumerate(parts):
        gpos = [(-p[0], p[1], p[2]) for p in pos]
        gnor = [(-n[0], n[1], n[2]) for n in nor]
        gidx = []
        for t in range(0, len(idx), 3):
            gidx.extend([idx[t], idx[t + 2], idx[t + 1]])
        pb = b"".join(struct.pack("<3f", *p) for p in gpos)
        nb = b"".join(struct.pack("<3f", *n) for n in gnor)
        wide = len(gpos) > 65535
        ib = struct.pack("<%d%s" % (len(gidx), "I" if wide else "H"), *gidx)
        lo = [min(p[k] for p in gpos) for k in range(3)]
        hi = [max(p[k] for p in gpos) for k in range(3)]
        accessors.append({"bufferView": view(pb, 34962), "componentType": 5126, "count": len(gpos),
                          "type": "VEC3", "min": lo, "max": hi})
        accessors.append({"bufferView": view(nb, 34962), "componentType": 5126, "count": len(gnor),
                          "type": "VEC3"})
        accessors.append({"bufferView": view(ib, 34963), "componentType": 5125 if wide else 5123,
                          "count": len(gidx), "type": "SCALAR"})
        prims.append({"attributes": {"POSITION": len(accessors) - 3, "NORMAL": len(accessors) - 2},
                      "indices": len(accessors) - 1, "material": mi})
        mats.append(mat)
    while len(blob) % 4:
        blob.append(0)
    doc = {
        "asset": {"version": "2.0", "generator": generator},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": name, "mesh": 0}],
        "meshes": [{"name": name, "primitives": prims}],
        "materials": mats,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob)}],
    }
    # The JSON chunk (padded with spaces), then the buffer chunk.
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(blob), 0x004E4942) + bytes(blob)
    return struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body


# ---------------------------------------------------------------------------
# PNG
# ---------------------------------------------------------------------------
# The deflate stream is made here rather than by zlib, whose output differs between its
# builds: the same pixels give the same bytes on every machine. It uses the fixed codes
# of the format and two kinds of match, the same bytes one pixel back and one row up,
# which is what icons and textures repeat.
def _fixed_literal_codes():
    codes = []
    for v in range(288):
        if v < 144:
            codes.append((0x30 + v, 8))
        elif v < 256:
            codes.append((0x190 + v - 144, 9))
        elif v < 280:
            codes.append((v - 256, 7))
        else:
            codes.append((0xC0 + v - 280, 8))
    # Huffman codes go out most significant bit first: store them reversed.
    return [(int(format(c, "0%db" % n)[::-1], 2), n) for c, n in codes]


_LITERAL = _fixed_literal_codes()
_LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163,
                195, 227, 258]
_LENGTH_EXTRA = [0] * 8 + [1] * 4 + [2] * 4 + [3] * 4 + [4] * 4 + [5] * 4 + [0]
_DIST_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073,
              4097, 6145, 8193, 12289, 16385, 24577]
_DIST_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13]


def _code_for(value, bases):
    k = 0
    while k + 1 < len(bases) and bases[k + 1] <= value:
        k += 1
    return k


def deflate(data, distances):
    """A zlib stream of `data` in one fixed-code block, matching only at `distances`."""
    out = bytearray()
    acc, nbits = 0, 0

    def put(value, n):
        nonlocal acc, nbits
        acc |= value << nbits
        nbits += n
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    put(1, 1)  # the last block
    put(1, 2)  # fixed codes
    i, size = 0, len(data)
    while i < size:
        best, best_d = 0, 0
        for d in distances:
            if d <= i and d <= 32768:
                n, top = 0, min(258, size - i)
                while n < top and data[i + n] == data[i + n - d]:
                    n += 1
                if n > best:
                    best, best_d = n, d
        if best >= 3:
            k = _code_for(best, _LENGTH_BASE)
            put(*_LITERAL[257 + k])
            put(best - _LENGTH_BASE[k], _LENGTH_EXTRA[k])
            j = _code_for(best_d, _DIST_BASE)
            put(int(format(j, "05b")[::-1], 2), 5)
            put(best_d - _DIST_BASE[j], _DIST_EXTRA[j])
            i += best
        else:
            put(*_LITERAL[data[i]])
            i += 1
    put(*_LITERAL[256])  # end of block
    if nbits:
        out.append(acc & 0xFF)
    return b"\x78\x01" + bytes(out) + struct.pack(">I", zlib.adler32(data) & 0xFFFFFFFF)


def write_png(path, width, height, rgba_rows):
    """8-bit RGBA. rgba_rows: `height` rows of 4 * `width` values 0..255, top row first."""
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", deflate(raw, (4, 4 * width + 1)))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
