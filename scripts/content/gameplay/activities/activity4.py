"""Activity 4: home: the flowers, through the garden door, a workout and homework."""

from ..hooks import active

ACTIVITY = {
    "task": "Go home: water the flowers in the garden, then go in for a workout and your homework.",
    "start": "Roads/SouthRoad", "look": "Home/House",
    "intro": "Home sweet home. The flowers in the garden look thirsty.",
    "steps": [
        {"name": "HomeGate", "at": "Home/Gate", "size": (3, 3, 7), "line": "The flower beds are on the right."},
        {"name": "FlowerBed", "at": "Home/FlowerBed", "size": (4, 3, 2.4), "press": True,
         "line": "You water the flowers. Now go inside through the garden door."},
        {"name": "ExerciseRoom", "at": "Home/Exercise", "size": (3, 3, 3),
         "line": "Ten jumping jacks! Now to the office for your homework.",
         "calls": [active("/World/Home/House/Roof", False)]},
        {"name": "Office", "at": "Home/Office", "size": (3, 3, 3), "press": True,
         "line": "Homework done!"}],
    "door": True,
    "outro": "Flowers watered, workout and homework done!",
}
