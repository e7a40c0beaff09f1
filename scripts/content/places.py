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


def _nearest_on_leg(p, a, b):
    """The point of the leg a-b nearest to p, and how far it is."""
    d = [b[k] - a[k] for k in range(3)]
    dd = sum(c * c for c in d)
    u = 0.0 if dd == 0 else max(0.0, min(1.0, sum((p[k] - a[k]) * d[k] for k in range(3)) / dd))
    q = tuple(a[k] + u * d[k] for k in range(3))
    return q, math.dist(p, q)


def walked(frm, to):
    """The way a player walks from the point `frm` to the point `to` (world space), as
    legs (a, b, on_way): each end joins the nearest point of a leg of the ways (walked
    straight: on_way is False for that join), and between those the shortest chain of
    legs of the ways. One leg when the two are on one leg of a way."""
    names = [n for way in table()["ways"] for n in way]
    pos = {n: at(n) for n in names}
    edges = {n: {} for n in names}

    def join(u, v, w):
        edges.setdefault(u, {})[v] = min(w, edges.setdefault(u, {}).get(v, w))
        edges.setdefault(v, {})[u] = min(w, edges[v].get(u, w))

    for a, b in legs():
        join(a, b, math.dist(pos[a], pos[b]))
    ends = {}
    for key, p in (("<from>", frm), ("<to>", to)):
        best = None
        for a, b in legs():
            q, d = _nearest_on_leg(p, pos[a], pos[b])
            if best is None or d < best[1] - 1e-9:
                best = (q, d, a, b)
        q, _, a, b = best
        pos[key] = q
        join(key, a, math.dist(q, pos[a]))
        join(key, b, math.dist(q, pos[b]))
        ends[key] = {a, b}
    if ends["<from>"] == ends["<to>"]:
        join("<from>", "<to>", math.dist(pos["<from>"], pos["<to>"]))
    # Dijkstra over the legs, in a fixed order so the same table always gives the same way.
    dist, prev, done = {"<from>": 0.0}, {}, set()
    while True:
        open_ = [n for n in dist if n not in done]
        if not open_:
            break
        u = min(open_, key=lambda n: (dist[n], n))
        if u == "<to>":
            break
        done.add(u)
        for v, w in sorted(edges[u].items()):
            if v not in done and dist[u] + w < dist.get(v, math.inf) - 1e-9:
                dist[v], prev[v] = dist[u] + w, u
    if "<to>" not in dist:
        raise ValueError("no way of places.json leads from %s to %s" % (list(frm), list(to)))
    chain = ["<to>"]
    while chain[-1] != "<from>":
        chain.append(prev[chain[-1]])
    points = [pos[n] for n in reversed(chain)]
    out = []
    for a, b, on_way in [(tuple(frm), points[0], False)] + [(a, b, True) for a, b in zip(points, points[1:])] + \
            [(points[-1], tuple(to), False)]:
        if math.dist(a, b) > 0.05:
            out.append((a, b, on_way))
    return out
