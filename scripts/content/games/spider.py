"""SpiderTest: the spider on its own, for the runner. A spider walks a floor towards a
block, climbs its south wall and goes over its rounded top edge onto its roof; two
buttons switch it off and on again (HIDE, SHOW), as a hook in play would."""
from ..gameplay.ui import button, rect
from ..mesh import material
from ..scene import obj, renderer
from ..world.spiders import round_south_top_edge, spider

BLOCK = (8.0, 6.0, 8.0)  # the block's width, height and depth; its south wall is at z = 6


def build(out):
    block = obj("Block", (0, BLOCK[1] / 2, 10), tag="Climbable", layer=9, scale=BLOCK,
                components=[renderer("Cube", [material("b3")])])
    shell = round_south_top_edge(out, block, "b3", "games")
    points = [("Up", (0, 3, 6)), ("Over", (0, BLOCK[1], 7.5)), ("Roof", (0, BLOCK[1], 11))]
    waypoints = obj("Waypoints", children=[obj(n, p) for n, p in points])
    walker = spider("Spider", "Spider", (0, 0, 2), (0, 0, 0), ["Waypoints/" + n for n, _ in points], 0.75)
    canvas = {"name": "Canvas", "layer": "UI",
              "components": [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                              "matchWidthOrHeight": 1}],
              "children": [
                  button("Hide", "HIDE", rect((0, 0), (0, 0), (200, 120), (300, 120)),
                         [{"target": "Spider", "component": "SceneObject", "call": "SetActive", "arg": False}]),
                  button("Show", "SHOW", rect((1, 0), (1, 0), (-200, 120), (300, 120)),
                         [{"target": "Spider", "component": "SceneObject", "call": "SetActive", "arg": True}]),
              ]}
    scene = {"scene": "SpiderTest", "layers": {"Ground": 8, "Climbable": 9}, "objects": [
        obj("Sun", rotation=(48, -35, 0), components=[{"type": "Light", "color": [1, 0.96, 0.88, 1], "intensity": 1.05}]),
        obj("Main Camera", (7, 5, -3), (22, -40, 0), components=[{"type": "Camera"}]),
        obj("Floor", (0, -0.5, 4), layer=8, scale=(30, 1, 30), components=[
            renderer("Cube", [material("sidewalk")]), {"type": "BoxCollider", "size": [1, 1, 1]}]),
        block, shell, waypoints, walker, canvas]}
    out.json("scenes/SpiderTest.json", scene)
