"""The lift's button (Canvas/HUD/Controls/Lift): shown while the player stands in the
lift car on the tall tower's west face (games/lift.py); a press rides it to the other
end, the roof or the street."""
from ..ui import BLUE, button, rect


def add(h):
    h.controls.append(button("Lift", "LIFT", rect((1, 0), (1, 0), (-700, 840), (180, 160)), [], BLUE,
                             active=False, size=44))
