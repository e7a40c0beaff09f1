"""Activity 6: the animal shelter's food to the bowls."""

ACTIVITY = {
    "task": "The animals at the shelter are hungry. Fetch the food and fill their bowls.",
    "start": "Roads/WestRoad", "look": "AnimalShelter/Feeding",
    "intro": "The animal shelter needs a hand today.",
    "steps": [
        {"name": "ShelterGate", "at": "AnimalShelter/Entrance", "size": (3, 3, 7), "line": "The food is by the purple bowl."},
        {"name": "Food", "at": "AnimalShelter/Food", "size": (3, 3, 3), "press": True,
         "line": "You pick up the food. The kennels are over there."},
        {"name": "Kennels", "at": "AnimalShelter/Feeding", "size": (5, 3, 3), "press": True,
         "line": "Yum! Every bowl is full."}],
    "outro": "The animals are happy and full!",
}
