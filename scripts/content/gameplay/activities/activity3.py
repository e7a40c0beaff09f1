"""Activity 3: a ticket at the fair's big tent, then the shooting gallery at the blue stall
(games/gallery.py), shot with the crossbow at its counter (games/_crossbow.py): the five
targets down before its minute is up wins; the clock running out loses (its countdown
opens the lose panel)."""
from ...games import gallery
from ..hooks import active, call
from ..stalls import hint, later, walking

BEAT = 1.5  # seconds to see the last target land (and its bolt end) before the ending

ACTIVITY = {
    "task": "Buy a ticket at the fair's big tent, then knock down the five targets of the shooting gallery with "
            "the crossbow before its minute is up.",
    "start": "Roads/NearTheFair", "look": "Fairground/GalleryStall",
    "intro": "The shooting gallery is the blue stall. Tickets are sold at the big tent.",
    "steps": [
        {"name": "FairGate", "at": "Fairground/Gate", "size": (3, 3, 8), "line": "The big tent is on the right."},
        {"name": "Tent", "at": "Fairground/Tent", "size": (4, 3, 3), "press": True,
         "line": "Ticket seller: Here is your ticket. Enjoy the gallery!"},
        # GO at the counter hands over the ticket and the crossbow; the clock starts.
        {"name": "Gallery", "at": "Fairground/GalleryStall", "size": (4, 3, 2.5), "press": True,
         "line": "Gallery keeper: Ticket? Great! Five targets, one minute. Drag to aim, then tap FIRE!",
         "calls": [hint("Drag to aim at the target that is up, tap FIRE. All five before the clock runs out!")] +
                  walking(False) + gallery.play_calls()},
        # Reached when the fifth target lands in the trough (the gallery's won).
        {"name": "Targets", "at": "Fairground/GalleryPrize", "size": (2, 3, 2), "invoked": True,
         "line": "Gallery keeper: Five out of five! Here is your prize.",
         "calls": gallery.put_away_calls() + walking(True)}],
    "outro": "Five out of five at the shooting gallery!",
    # No shot after the last: FIRE goes at once, the crossbow after the beat.
    "games": {"Gallery": {"won": [active("/Canvas/HUD/CrossBow/Fire", False),
                                  call("Won", "WaitTrigger", "InvokeFunction")]}},
    "children": [later("Won", BEAT, [call("Steps/Targets", "WaitTrigger", "InvokeFunction")])],
}
