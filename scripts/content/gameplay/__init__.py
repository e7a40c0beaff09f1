"""The gameplay scene (assets/scenes/GamePlay.json), its cutscenes (assets/cutscenes/),
the garden door's controller and the step arrows' texture."""
from . import cutscenes, missions
from .scene import scene


def build(out):
    cuts = cutscenes.cutscenes()
    cutscene_objects = [{"name": n, "active": False, "children": objs} if objs else {"name": n, "active": False}
                        for n, _, objs in cuts]
    activities = [missions.activity(i) for i in range(len(missions.ACTIVITIES))]
    out.json("scenes/GamePlay.json", scene(cutscene_objects, activities))
    for n, doc, _ in cuts:
        out.json("cutscenes/%s.json" % n, doc)
    out.json("cutscenes/SlideRide.json", cutscenes.slide_ride())
    out.json("animation/controllers/Door.json", missions.door_controller())
    out.png("textures/arrow.png", 64, 64, missions.arrow_png_rows())
