"""The building site in the city's side street east of the tall tower, on the way to the
tower from the boulevard: a fence with a gap at the street's mouth, two gantries over
the street with a steel beam swinging from each (the beams themselves, which move and
kill, are the BuildingSite prefab's: games/building_site.py), pallets of bricks, a
cement mixer and warning boards. The beams hang over the places City/SiteBeamNear and
City/SiteBeamFar; the gantries stand across the street there."""
from .. import places

STREET = (17.0, 25.0)    # the side street's sides, city x
GANTRY_HEIGHT = 6.0       # the crossbar's top
PIVOT_HEIGHT = 5.7        # where a beam's chains hang from
BEAM_DROP = 4.4           # from the pivot down to the beam's middle: chest high at the bottom of a swing
SWING = 55.0              # degrees each way
BEAMS = ("City/SiteBeamNear", "City/SiteBeamFar")


def beam_points():
    """The world points under the two gantries' pivots (on the ground), near one first."""
    return [places.at(n) for n in BEAMS]


def build(mesh, solids, origin):
    """Draws the site into the city's mesh and solids (city coordinates)."""
    ox, _, oz = origin
    x0, x1 = STREET
    xm = (x0 + x1) / 2
    # The gantries: two posts and a crossbar across the street over each beam.
    for p in beam_points():
        z = p[2] - oz
        for x in (x0 + 0.5, x1 - 0.5):
            mesh.box("yellow", (x, GANTRY_HEIGHT / 2, z), (0.35, GANTRY_HEIGHT, 0.35))
            solids.box((x, GANTRY_HEIGHT / 2, z), (0.35, GANTRY_HEIGHT, 0.35))
            mesh.box("dark", (x, 0.1, z), (0.9, 0.2, 0.9))
        mesh.box("yellow", (xm, GANTRY_HEIGHT - 0.2, z), (x1 - x0 - 0.6, 0.4, 0.4))
        solids.box((xm, GANTRY_HEIGHT - 0.2, z), (x1 - x0 - 0.6, 0.4, 0.4))
        # Black and yellow bands on the posts, seen from the street.
        for x in (x0 + 0.5, x1 - 0.5):
            for k in range(3):
                mesh.box("dark", (x, 0.6 + k * 1.6, z), (0.37, 0.35, 0.37))
    # The fence across the street's mouth, with the gap the path goes through.
    gate = places.at("City/SiteGate")
    zf = gate[2] - oz + 2.5
    gap = (xm - 1.8, xm + 1.8)
    for a, b in ((x0, gap[0]), (gap[1], x1)):
        c = ((a + b) / 2, 0.6, zf)
        mesh.box("orange", c, (b - a, 1.2, 0.08))
        solids.box(c, (b - a, 1.2, 0.12))
        for x in (a + 0.1, b - 0.1):
            mesh.box("white", (x, 0.65, zf), (0.1, 1.3, 0.1))
    # Warning boards on the fence either side of the gap.
    for x in (gap[0] - 1.0, gap[1] + 1.0):
        mesh.box("yellow", (x, 1.6, zf - 0.06), (1.2, 0.8, 0.04))
        mesh.box("dark", (x, 1.6, zf - 0.09), (0.9, 0.12, 0.02))
    # Pallets of bricks and the cement mixer along the street's sides, clear of the path.
    far = beam_points()[1][2] - oz
    for k, z in enumerate((zf + 1.5, far + 2.5)):
        for side, x in ((-1, x0 + 1.0), (1, x1 - 1.0)):
            if k == 1 and side == 1:
                continue
            mesh.box("wood", (x, 0.08, z), (1.2, 0.16, 1.2))
            mesh.box("b2", (x, 0.5, z), (1.1, 0.68, 1.1))
            solids.box((x, 0.42, z), (1.2, 0.84, 1.2))
    mx, mz = x1 - 1.2, far + 2.5
    mesh.cylinder("orange", (mx, 1.0, mz), 0.55, 1.0, seg=12, rot=(0, 0, 30), radius2=0.3)
    mesh.box("dark", (mx, 0.35, mz), (1.0, 0.3, 1.2))
    solids.box((mx, 0.75, mz), (1.2, 1.5, 1.3))
