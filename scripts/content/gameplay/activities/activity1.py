"""Activity 1: up onto the roof of the city's tall tower (climbed, flown, roped up from
the plaza, or up the rope at its back; climbing gloves on a crate by the road are there
to take), then a photo of the view from its top: GO on the roof brings out the camera
(games/chores.py's photo, on the Canvas's viewfinder), looking south over the town to
the plaza; the zoom and SNAP take it, and the shot wins."""
from ... import places
from ...games import chores
from ...games.traverse import gloves, tower_rope
from ..hooks import active, call
from ..stalls import hint

VIEW_FROM = "City/TowerRoof"     # the camera stands over the roof's south edge
VIEW_OF = "Plaza/FountainFront"  # and looks down at the plaza, its fountain in the middle


def view():
    """The roof's photo: its camera a metre and a half over the roof by the south edge,
    and the photo's taker, whose shot shows the walking HUD again and ends the activity."""
    roof, fountain = places.at(VIEW_FROM), places.at(VIEW_OF)
    eye = (roof[0], roof[1] + 1.3, roof[2] - 5.0)
    taken = [active("Photo/Camera", False), chores.gm("CnavasGroupAlphaON"),
             call("Steps/Photo", "WaitTrigger", "InvokeFunction")]
    return {"name": "Photo", "children": [chores.photo_camera(eye, fountain), chores.photo_taker("Photo/Camera", taken)]}


ACTIVITY = {
    "task": "Get up onto the roof of the tall tower in the city (climb its wall, tap FLY, shoot your ROPE at the "
            "hook on its top, or climb the rope round the back), then take a photo of the view!",
    "start": "Roads/CityRoad", "look": "City/Tower",
    "intro": "See that tower? The view from its roof is the best in town. Take a photo of it!",
    "steps": [
        {"name": "TowerFoot", "at": "City/TowerFoot", "size": (5, 3, 4),
         "line": "Walk into the wall to climb it, tap FLY, aim your rope at the hook up top from the plaza, "
                 "or take the rope round the back!"},
        # GO on the roof brings out the camera; the controls for getting about go with the HUD.
        {"name": "Roof", "at": "City/TowerRoof", "size": (9, 3, 11), "press": True,
         "prompt": "You are on top of the tower! Tap GO to take out your camera.",
         "line": "What a view! Slide the zoom up to bring the town closer, then tap SNAP.",
         "calls": [hint("Slide the zoom up to bring the view closer, then tap SNAP to take the photo.")] +
                  chores.photo_start("Photo/Camera", "Photo/Chore")},
        # Reached when the photo is taken.
        {"name": "Photo", "at": "City/TowerRoof", "size": (2, 3, 2), "invoked": True,
         "line": "Click! The whole town in one picture."}],
    "outro": "The whole town is under your feet, and now it is in your photo too!",
    # Not steps: the gloves may be taken on the way, the rope at the back used any time.
    "children": gloves() + [tower_rope(), view()],
}
