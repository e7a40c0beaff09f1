"""Meshes (triangles grouped by colour, written as binary glTF) and static colliders.

A `Mesh` collects what is drawn, a `Solids` what collides; `both` adds a box to each.
Colours are names from PALETTE; a mesh's materials follow the order colours were first
used in it.
"""
import math

from .geometry import add, apply, basis, cross, dot, euler, lerp, norm, sub, vec
from .writers import glb

# ---------------------------------------------------------------------------
# Colours
# ---------------------------------------------------------------------------
PALETTE = {
    "grass": (0.36, 0.60, 0.27), "grass_dark": (0.27, 0.50, 0.22), "hedge": (0.20, 0.42, 0.18),
    "asphalt": (0.23, 0.23, 0.26), "line": (0.95, 0.92, 0.70), "white": (0.95, 0.95, 0.95),
    "sidewalk": (0.66, 0.66, 0.68), "plaza": (0.78, 0.70, 0.58), "stone": (0.58, 0.56, 0.54),
    "city_pad": (0.50, 0.50, 0.53), "fair_pad": (0.80, 0.46, 0.36), "amuse_pad": (0.62, 0.54, 0.80),
    "water_pad": (0.62, 0.86, 0.88), "shelter_pad": (0.88, 0.80, 0.50), "home_lawn": (0.45, 0.74, 0.32),
    "stable_pad": (0.56, 0.44, 0.30), "track": (0.80, 0.68, 0.47), "patio": (0.72, 0.62, 0.55),
    "trunk": (0.42, 0.29, 0.18), "leaf": (0.24, 0.55, 0.22), "leaf2": (0.38, 0.62, 0.20),
    "glass": (0.22, 0.32, 0.45), "door": (0.30, 0.20, 0.14), "metal": (0.55, 0.57, 0.60),
    "dark": (0.15, 0.15, 0.17), "red": (0.86, 0.18, 0.16), "yellow": (0.98, 0.82, 0.20),
    "blue": (0.20, 0.45, 0.85), "green": (0.20, 0.70, 0.35), "orange": (0.96, 0.55, 0.15),
    "purple": (0.56, 0.30, 0.75), "pink": (0.95, 0.52, 0.70), "cyan": (0.20, 0.78, 0.85),
    "wood": (0.62, 0.44, 0.26), "wood_light": (0.80, 0.64, 0.42), "hay": (0.90, 0.78, 0.38),
    "barn": (0.68, 0.18, 0.14), "roof": (0.45, 0.26, 0.20), "roof_grey": (0.40, 0.42, 0.46),
    "cream": (0.93, 0.88, 0.76), "tile": (0.82, 0.94, 0.96), "pool_floor": (0.35, 0.72, 0.90),
    "lamp": (1.00, 0.93, 0.65), "screen": (0.55, 0.80, 1.00), "mat": (0.20, 0.55, 0.75),
    "rubber": (0.12, 0.12, 0.12), "gold": (0.93, 0.72, 0.20), "brown": (0.45, 0.30, 0.18),
    "b1": (0.85, 0.78, 0.64), "b2": (0.78, 0.45, 0.34), "b3": (0.60, 0.72, 0.84),
    "b4": (0.64, 0.80, 0.68), "b5": (0.90, 0.86, 0.78), "b6": (0.62, 0.62, 0.66),
    "b7": (0.86, 0.66, 0.42), "b8": (0.74, 0.60, 0.78),
    "slide1": (0.98, 0.45, 0.15), "slide2": (0.95, 0.85, 0.15), "slide3": (0.25, 0.80, 0.45),
    "sand": (0.90, 0.82, 0.60), "sand_wet": (0.72, 0.64, 0.46), "rock": (0.48, 0.46, 0.44),
    "shark": (0.45, 0.52, 0.60), "belly": (0.90, 0.90, 0.88),
}
UNLIT = {"lamp", "screen"}
WATER_COLOUR = (0.18, 0.55, 0.92, 0.72)


def material(name):
    r, g, b = PALETTE[name]
    m = {"color": [r, g, b, 1]}
    if name in UNLIT:
        m["lit"] = False
    return m


# ---------------------------------------------------------------------------
# Meshes: triangles grouped by colour, written as glTF
# ---------------------------------------------------------------------------
class Mesh:
    def __init__(self):
        self.parts = {}  # colour name -> [positions, normals, indices]
        self.order = []

    def _part(self, colour):
        if colour not in self.parts:
            self.parts[colour] = [[], [], []]
            self.order.append(colour)
        return self.parts[colour]

    def tri(self, colour, a, b, c, n=None):
        """One flat triangle; its corners are put in the engine's outward order."""
        fn = cross(sub(b, a), sub(c, a))
        if n is None:
            n = norm(fn)
        elif dot(fn, n) < 0:
            b, c = c, b
        pos, nor, idx = self._part(colour)
        base = len(pos)
        pos.extend([a, b, c])
        nor.extend([n, n, n])
        idx.extend([base, base + 1, base + 2])

    def quad(self, colour, a, b, c, d, n=None):
        """A flat four-cornered face (corners in order round it), sharing its corners."""
        fn = cross(sub(b, a), sub(c, a))
        if n is None:
            n = norm(fn)
        elif dot(fn, n) < 0:
            b, d = d, b
        pos, nor, idx = self._part(colour)
        base = len(pos)
        pos.extend([a, b, c, d])
        nor.extend([n, n, n, n])
        idx.extend([base, base + 1, base + 2, base, base + 2, base + 3])

    def smooth(self, colour, verts, normals, tris):
        """Triangles sharing vertices with their own (smooth) normals, oriented outward."""
        pos, nor, idx = self._part(colour)
        base = len(pos)
        pos.extend(verts)
        nor.extend(normals)
        for a, b, c in tris:
            fn = cross(sub(verts[b], verts[a]), sub(verts[c], verts[a]))
            if dot(fn, add(add(normals[a], normals[b]), normals[c])) < 0:
                b, c = c, b
            idx.extend([base + a, base + b, base + c])

    def box(self, colour, center, size, rot=(0, 0, 0), m=None, skip=()):
        m = m or euler(rot)
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        faces = {
            "+x": ((1, 0, 0), [(hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz), (hx, -hy, hz)]),
            "-x": ((-1, 0, 0), [(-hx, -hy, -hz), (-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz)]),
            "+y": ((0, 1, 0), [(-hx, hy, -hz), (-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz)]),
            "-y": ((0, -1, 0), [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz)]),
            "+z": ((0, 0, 1), [(-hx, -hy, hz), (hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz)]),
            "-z": ((0, 0, -1), [(-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz), (hx, -hy, -hz)]),
        }
        for key, (n, corners) in faces.items():
            if key in skip:
                continue
            w = [add(center, apply(m, c)) for c in corners]
            self.quad(colour, w[0], w[1], w[2], w[3], apply(m, n))

    def beam(self, colour, a, b, thickness, up=(0, 1, 0)):
        """A box from point a to point b, `thickness` (w, h) across."""
        length = math.sqrt(dot(sub(b, a), sub(b, a)))
        if length < 1e-6:
            return
        self.box(colour, lerp(a, b, 0.5), (thickness[0], thickness[1], length), m=basis(sub(b, a), up))

    def cylinder(self, colour, center, radius, height, seg=12, rot=(0, 0, 0), m=None, caps=True, radius2=None):
        """Axis along local Y, `height` long, centred on `center`; radius2 makes a cone frustum."""
        m = m or euler(rot)
        r2 = radius if radius2 is None else radius2
        h = height / 2
        verts, normals, tris = [], [], []
        slope = (radius - r2) / height if height else 0
        for i in range(seg + 1):
            a = 2 * math.pi * i / seg
            d = (math.cos(a), 0, math.sin(a))
            n = apply(m, norm((d[0], slope, d[2])))
            verts.append(add(center, apply(m, (d[0] * radius, -h, d[2] * radius))))
            verts.append(add(center, apply(m, (d[0] * r2, h, d[2] * r2))))
            normals.extend([n, n])
        for i in range(seg):
            a = 2 * i
            tris.extend([(a, a + 1, a + 3), (a, a + 3, a + 2)])
        self.smooth(colour, verts, normals, tris)
        if caps:
            for y, r in ((h, r2), (-h, radius)):
                if r <= 1e-6:
                    continue
                n = apply(m, (0, 1 if y > 0 else -1, 0))
                c = add(center, apply(m, (0, y, 0)))
                for i in range(seg):
                    a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
                    p0 = add(center, apply(m, (math.cos(a0) * r, y, math.sin(a0) * r)))
                    p1 = add(center, apply(m, (math.cos(a1) * r, y, math.sin(a1) * r)))
                    self.tri(colour, c, p0, p1, n)

    def sphere(self, colour, center, radius, seg=12, rings=8, scale=(1, 1, 1)):
        verts, normals, tris = [], [], []
        for r in range(rings + 1):
            th = math.pi * r / rings
            for s in range(seg + 1):
                ph = 2 * math.pi * s / seg
                n = (math.sin(th) * math.cos(ph), math.cos(th), math.sin(th) * math.sin(ph))
                verts.append(add(center, (n[0] * radius * scale[0], n[1] * radius * scale[1], n[2] * radius * scale[2])))
                normals.append(norm((n[0] / scale[0], n[1] / scale[1], n[2] / scale[2])))
        row = seg + 1
        for r in range(rings):
            for s in range(seg):
                a = r * row + s
                if r != 0:
                    tris.append((a, a + row, a + 1))
                if r != rings - 1:
                    tris.append((a + 1, a + row, a + row + 1))
        self.smooth(colour, verts, normals, tris)

    def gable(self, colour, center, length, width, height, rot=(0, 0, 0), gable_colour=None):
        """A pitched roof: ridge along local X, eaves at the bottom, `height` high."""
        m = euler(rot)
        L, W = length / 2, width / 2

        def w(p):
            return add(center, apply(m, p))

        ridge_a, ridge_b = w((-L, height, 0)), w((L, height, 0))
        eave_fa, eave_fb = w((-L, 0, -W)), w((L, 0, -W))
        eave_ba, eave_bb = w((-L, 0, W)), w((L, 0, W))
        self.quad(colour, eave_fa, ridge_a, ridge_b, eave_fb, apply(m, norm((0, W, -height))))
        self.quad(colour, eave_ba, eave_bb, ridge_b, ridge_a, apply(m, norm((0, W, height))))
        gc = gable_colour or colour
        self.tri(gc, eave_fa, eave_ba, ridge_a, apply(m, (-1, 0, 0)))
        self.tri(gc, eave_fb, ridge_b, eave_bb, apply(m, (1, 0, 0)))
        self.quad(gc, eave_fa, eave_fb, eave_bb, eave_ba, apply(m, (0, -1, 0)))

    def flat(self, colour, x0, z0, x1, z1, y):
        """A flat upward rectangle on the ground."""
        self.quad(colour, (x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0), (0, 1, 0))

    def disc(self, colour, center, radius, y, seg=24):
        for i in range(seg):
            a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
            self.tri(colour, (center[0], y, center[1]),
                     (center[0] + math.cos(a0) * radius, y, center[1] + math.sin(a0) * radius),
                     (center[0] + math.cos(a1) * radius, y, center[1] + math.sin(a1) * radius), (0, 1, 0))

    def ring(self, colour, center, r0, r1, y, seg=32):
        for i in range(seg):
            a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
            p = [(center[0] + math.cos(a) * r, y, center[1] + math.sin(a) * r) for a, r in
                 ((a0, r0), (a0, r1), (a1, r1), (a1, r0))]
            self.quad(colour, p[0], p[1], p[2], p[3], (0, 1, 0))

    def materials(self):
        out = []
        for c in self.order:
            if c == "water":
                out.append({"color": list(WATER_COLOUR), "mode": "Transparent"})
            else:
                out.append(material(c))
        return out

    def vertex_count(self):
        return sum(len(self.parts[c][0]) for c in self.order)

    def write(self, out, name, folder="world"):
        """assets/models/<folder>/<name>.glb; returns the mesh name scene data uses."""
        parts = []
        for colour in self.order:
            pos, nor, idx = self.parts[colour]
            mat = {"name": colour, "pbrMetallicRoughness": {"metallicFactor": 0, "roughnessFactor": 0.9}}
            if colour == "water":
                mat["pbrMetallicRoughness"]["baseColorFactor"] = list(WATER_COLOUR)
                mat["alphaMode"] = "BLEND"
            else:
                mat["pbrMetallicRoughness"]["baseColorFactor"] = list(PALETTE[colour]) + [1]
            parts.append((mat, pos, nor, idx))
        made_by = "scripts/make-world" if folder == "world" else "scripts/make-gameplay"
        out.bytes("models/%s/%s.glb" % (folder, name), glb(name, parts, made_by))
        return "%s/%s" % (folder, name)


class Solids:
    """Triangles of one static mesh collider (and its boxes, for checks on where they stand)."""

    def __init__(self):
        self.verts, self.tris = [], []
        self.boxes = []  # (center, size, rotation rows)

    def box(self, center, size, rot=(0, 0, 0), m=None):
        m = m or euler(rot)
        self.boxes.append((center, size, m))
        base = len(self.verts)
        for sx in (-1, 1):
            for sy in (-1, 1):
                for sz in (-1, 1):
                    self.verts.append(add(center, apply(m, (sx * size[0] / 2, sy * size[1] / 2, sz * size[2] / 2))))
        # Corner index = 4*ix + 2*iy + iz.
        for q in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)):
            self.tris.extend([base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]])

    def beam(self, a, b, thickness, up=(0, 1, 0)):
        length = math.sqrt(dot(sub(b, a), sub(b, a)))
        if length > 1e-6:
            self.box(lerp(a, b, 0.5), (thickness[0], thickness[1], length), m=basis(sub(b, a), up))

    def quad(self, a, b, c, d):
        base = len(self.verts)
        self.verts.extend([a, b, c, d])
        self.tris.extend([base, base + 1, base + 2, base, base + 2, base + 3])

    def component(self):
        return {"type": "MeshCollider", "vertices": [vec(v) for v in self.verts], "triangles": self.tris}

    def empty(self):
        return not self.tris


def both(mesh, solids, colour, center, size, rot=(0, 0, 0)):
    """A solid box: drawn in `mesh`, collides through `solids`."""
    mesh.box(colour, center, size, rot)
    solids.box(center, size, rot)


def both_m(mesh, solids, colour, center, size, m):
    """The same with a rotation matrix."""
    mesh.box(colour, center, size, m=m)
    solids.box(center, size, m=m)
