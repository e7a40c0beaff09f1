"""The camera's zoom (Canvas/HUD/Controls/Zoom): "+" brings the view in to 45 degrees,
"-" takes it back out to 60, each locked until the other zoom has finished. Top left,
after the pause, sound and info buttons."""
from ..hooks import call
from ..ui import GREY, button, rect, ui

ZOOM = "Canvas/HUD/Controls/Zoom"


def add(h):
    h.controls.append(ui("Zoom", [rect((0, 1), (0, 1), (625, -90), (270, 120)),
                                  {"type": "ZoomInOut", "ContentZoom": "Main Camera",
                                   "ZoomInBtn": ZOOM + "/ZoomIn", "ZoomOutBtn": ZOOM + "/ZoomOut"}], [
        button("ZoomIn", "+", rect((0, 0.5), (0, 0.5), (60, 0), (120, 120)), [call(ZOOM, "ZoomInOut", "zoomIn")],
               GREY, size=64),
        button("ZoomOut", "-", rect((1, 0.5), (1, 0.5), (-60, 0), (120, 120)), [call(ZOOM, "ZoomInOut", "zoomOut")],
               GREY, size=64)]))
