"""Activity 7: the amusement park's roller coaster."""

ACTIVITY = {
    "task": "Go to the amusement park and take a ride on the roller coaster.",
    "start": "Roads/BoulevardEast", "look": "AmusementPark/CoasterStation",
    "intro": "The roller coaster is open! The station is up the stairs.",
    "steps": [
        {"name": "ParkGate", "at": "AmusementPark/Entrance", "size": (8, 3, 3), "line": "The station is on the left."},
        {"name": "Stairs", "at": "AmusementPark/StationRamp", "size": (3, 3, 3),
         "line": "Up the stairs to the station!"},
        {"name": "Station", "at": "AmusementPark/CoasterStation", "size": (6, 3, 3), "press": True,
         "line": "All aboard!"}],
    "ride": "coaster",
    "outro": "What a ride!",
}
