"""Scene objects as data: the entries of scene and prefab files."""
from .geometry import vec

COUNT = {"objects": 0}


def obj(name, position=(0, 0, 0), rotation=None, components=None, children=None, tag=None, layer=None,
        scale=None, active=None):
    COUNT["objects"] += 1
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if any(abs(p) > 1e-9 for p in position):
        o["position"] = vec(position)
    if rotation is not None and any(abs(r) > 1e-9 for r in rotation):
        o["rotation"] = vec(rotation)
    if scale is not None:
        o["scale"] = vec(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(mesh_name, materials, shadows=True):
    c = {"type": "MeshRenderer", "mesh": mesh_name, "materials": materials}
    if not shadows:
        c["castShadows"] = False
    return c


def box_collider(size, center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": vec(size)}
    if any(abs(x) > 1e-9 for x in center):
        c["center"] = vec(center)
    if trigger:
        c["isTrigger"] = True
    return c


def marker(name, position, yaw=0.0):
    return obj(name, position, (0, yaw, 0))

