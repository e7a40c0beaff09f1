"""Activity 3: a ticket at the big tent, then the shooting gallery."""

ACTIVITY = {
    "task": "Get a ticket at the fair's big tent, then sign up at the shooting gallery.",
    "start": "Roads/NearTheFair", "look": "Fairground/GalleryStall",
    "intro": "The shooting gallery is the blue stall. Tickets are sold at the big tent.",
    "steps": [
        {"name": "FairGate", "at": "Fairground/Gate", "size": (3, 3, 8), "line": "The big tent is on the right."},
        {"name": "Tent", "at": "Fairground/Tent", "size": (4, 3, 3), "press": True,
         "line": "Ticket seller: Here is your ticket. Enjoy the gallery!"},
        {"name": "Gallery", "at": "Fairground/GalleryStall", "size": (4, 3, 2.5), "press": True,
         "line": "Gallery keeper: Ticket? Great, you are on the list!"}],
    "outro": "Signed up for the shooting gallery!",
}
