"""Each game's own content, one module each: its prefab (assets/prefabs/<Game>.json)
and, if it has one, its test scene (assets/scenes/<Game>Test.json).

Every module here (not named _*) is run, in name order, by make-gameplay and
make-content: it defines `build(out)` and writes its files through `out` (a
writers.Output), for example

    from ..mesh import Mesh
    from ..scene import obj, renderer

    def build(out):
        board = Mesh()
        board.cylinder("red", (0, 0, 0), 0.45, 0.05, seg=24, rot=(90, 0, 0))
        root = obj("Darts", children=[obj("Board", (0, 1.8, 0),
                                          components=[renderer(board.write(out, "DartBoard", "games"),
                                                               board.materials())])])
        out.json("prefabs/Darts.json", {"root": root})

A file written twice (two games choosing one name) stops the build.

A game that stands in the open world also defines `placed()`: its prefab instances for
the gameplay scene, which puts them under `Games` (idle until an activity starts them).
"""
from .. import discover


def build(out):
    """Runs every game's module; returns their names."""
    names = []
    for module in discover.modules(__name__):
        module.build(out)
        names.append(module.__name__.rsplit(".", 1)[-1])
    return names


def placed():
    """The instances every game places in the gameplay scene, in the games' name order."""
    out = []
    for module in discover.modules(__name__):
        if hasattr(module, "placed"):
            out.extend(module.placed())
    return out
