"""Activity 5: the horse at the stables, then through the gate to the track's start."""

ACTIVITY = {
    "task": "Visit the horse at the stables, then walk through the gate to the start of the track.",
    "start": "Roads/SouthRoad", "look": "Stables/TrackStart",
    "intro": "The horses are waiting at the stables. The race track is behind them.",
    "steps": [
        {"name": "StableGate", "at": "Stables/Entrance", "size": (3, 3, 7), "line": "Your horse is by the water trough."},
        {"name": "Horse", "at": "Stables/ByTheHorse", "size": (4, 3, 4), "press": True,
         "line": "You pat the horse. It follows you to the track!"},
        {"name": "TrackGate", "at": "Stables/Gate", "size": (3, 3, 4),
         "line": "Through the gate and along the sand to the start line."},
        {"name": "StartLine", "at": "Stables/TrackStart", "size": (4, 3, 6), "press": True,
         "line": "Ready at the start line!"}],
    "outro": "You and your horse are ready to race!",
}
