"""Small vector and rotation helpers (engine space: X right, Y up, Z forward) and the
rounding every written number goes through."""
import math


def r3(v):
    return round(float(v), 3) + 0.0  # + 0.0 turns -0.0 into 0.0


def vec(v):
    return [r3(x) for x in v]


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(dot(a, a))
    return mul(a, 1.0 / length) if length > 1e-9 else (0.0, 0.0, 0.0)


def lerp(a, b, t):
    return add(a, mul(sub(b, a), t))


def euler(deg):
    """The engine's Euler rotation (Y, then X, then Z applied last-to-first) as rows."""
    x, y, z = (math.radians(d) for d in deg)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return matmul(matmul(ry, rx), rz)


def matmul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def apply(m, v):
    return (dot(m[0], v), dot(m[1], v), dot(m[2], v))


def basis(forward, up=(0, 1, 0)):
    """Rotation (as rows) whose local Z is `forward` and local Y is as close to `up` as possible."""
    f = norm(forward)
    r = norm(cross(up, f))
    if r == (0.0, 0.0, 0.0):
        r = (1.0, 0.0, 0.0)
    u = cross(f, r)
    # Columns are the local axes in world space.
    return ((r[0], u[0], f[0]), (r[1], u[1], f[1]), (r[2], u[2], f[2]))


def yaw_of(forward):
    return math.degrees(math.atan2(forward[0], forward[2]))

