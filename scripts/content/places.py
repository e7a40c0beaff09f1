"""The table of places (places.json next to this file): zone origins, spots, step
positions, starts and waypoints, each by a name like "City/Avenue", and the ways the
player walks between them. See the table's "about" for its conventions."""
import json
import math
import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "places.json")
_table = None


def table():
    global _table
    if _table is None:
        with open(PATH) as f:
            _table = json.load(f)
        _check(_table)
    return _table


def _check(t):
    for name, p in t["places"].items():
        zone = name.split("/", 1)[0]
        if "/" not in name or (zone not in t["zones"] and zone != "Roads"):
            raise ValueError("places.json: %s is not <Zone>/<Name> with a zone of the table (or Roads)" % name)
        if len(p.get("at", ())) != 3:
            raise ValueError("places.json: %s needs \"at\": [x, y, z]" % name)
    for way in t["ways"]:
        for name in way:
            if name not in t["places"]:
                raise ValueError("places.json: a way passes %s, which is not a place" % name)


def _place(name):
    places = table()["places"]
    if name not in places:
        near = [n for n in places if n.split("/")[0] == name.split("/")[0]]
        raise KeyError("no place %s in places.json (that zone has: %s)" % (name, ", ".join(near) or "none"))
    return places[name]


def at(name):
    """Where the place is, in world space."""
    return tuple(_place(name)["at"])


def yaw(name):
    return _place(name).get("yaw", 0)


def origin(zone):
    return tuple(table()["zones"][zone]["origin"])


def local(name, zone):
    """The place in `zone`'s own coordinates (from its origin; zones are not turned)."""
    p, o = at(name), origin(zone)
    return (p[0] - o[0], p[1] - o[1], p[2] - o[2])


def zones():
    """Zone name -> its entry (origin, half extents, entrance, facing), in table order."""
    return table()["zones"]


def spots(zone):
    """(name, position in the zone, yaw) of the zone's places marked as spots, in table order."""
    out = []
    for name, p in table()["places"].items():
        z, short = name.split("/", 1)
        if z == zone and p.get("spot"):
            out.append((short, local(name, zone), p.get("yaw", 0)))
    return out


def expect(name, computed, what):
    """Stops the build when the table's place has drifted from where the geometry puts it."""
    p = at(name)
    if math.dist(p, computed) > 1e-3:
        raise ValueError("places.json has %s at %s, but %s is at %s: move the place" %
                         (name, list(p), what, [round(c, 3) for c in computed]))


def legs():
    """Every leg of every way, as (from, to) place names."""
    out = []
    for way in table()["ways"]:
        out += list(zip(way, way[1:]))
    return out
