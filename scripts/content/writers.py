"""The writers every content script uses: JSON, binary glTF and PNG.

All of them write through an `Output`, which puts files under one assets folder (the
checkout's assets/, or a scratch folder when the content check regenerates) and keeps
the list of what it wrote. Every writer gives the same bytes for the same input on any
machine: dicts are written in insertion order, floats in Python's shortest round-trip
form, PNGs with fixed settings.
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
def write_png(path, width, height, rgba_rows):
    """8-bit RGBA. rgba_rows: `height` rows of 4 * `width` values 0..255, top row first."""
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
