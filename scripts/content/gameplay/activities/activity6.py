"""Activity 6: the chores at the animal shelter (games/shelter.py). At the food by the
purple bowl the dog's bowl is dragged to the hungry dog; then, from the same spot, the
panda's pen is filled (its water, then its food); then, at the kennels, the brush is
held on the dirty kennel until it is spotless, which ends the activity. No chore can be
lost: the activity is won once the kennel is clean."""
from ...games import shelter
from ..hooks import call
from ..stalls import hint, walking

ACTIVITY = {
    "task": "The animals at the shelter need you! Feed the hungry dog, fill the panda's water and food, "
            "then scrub the dirty kennel clean.",
    "start": "Roads/WestRoad", "look": "AnimalShelter/Feeding",
    "intro": "The animal shelter needs a hand today: a hungry dog, a hungry panda and a very dirty kennel.",
    "steps": [
        {"name": "ShelterGate", "at": "AnimalShelter/Entrance", "size": (3, 3, 7),
         "line": "The dog's food is by the purple bowl."},
        # GO at the food opens the dog's screen: the bowl is dragged onto the dog.
        {"name": "Food", "at": "AnimalShelter/Food", "size": (3, 3, 3), "press": True,
         "line": "Here is the dog's food. Drag the bowl to the dog!",
         "calls": [hint("Drag the bowl of food onto the dog.")] + walking(False) + shelter.play_calls("feeding")},
        # Reached where the player stands when the dog has eaten (the feeding screen's
        # end): the panda's pen next, on its camera.
        {"name": "Dog", "at": "AnimalShelter/Food", "size": (2, 3, 2), "invoked": True,
         "line": "Now the panda! Tap WATER to fill its barrel, then FOOD to fill its feeder.",
         "calls": [hint("Tap WATER, then FOOD when it shows, to feed the panda.")] + shelter.play_calls("panda")},
        # Reached when the panda eats (the pen's end): walking again, to the kennels.
        {"name": "Panda", "at": "AnimalShelter/Food", "size": (2, 3, 2), "invoked": True,
         "line": "The panda is munching happily. Now the dirty kennel by the fence!",
         "calls": [hint("Go to the kennels and press GO.")] + walking(True)},
        # GO by the kennels: the brush is held on the dirt until it is all gone.
        {"name": "Kennels", "at": "AnimalShelter/Kennels", "size": (5, 3, 3), "press": True,
         "line": "Hold the brush on the dirt until the kennel is spotless.",
         "calls": [hint("Hold the brush on the kennel's dirt and rub until the bar is full.")] + walking(False) +
                  shelter.play_calls("kennel")},
        # Reached when the kennel is clean (the kennel screen's end).
        {"name": "Clean", "at": "AnimalShelter/Kennels", "size": (2, 3, 2), "invoked": True,
         "line": "Every animal at the shelter is cared for. Great work!",
         "calls": shelter.put_away_calls("kennel") + walking(True)}],
    "outro": "The animals are happy and full, and their kennel is spotless!",
    "games": {"Shelter": {"feeding": [call("Steps/Dog", "WaitTrigger", "InvokeFunction")],
                          "panda": [call("Steps/Panda", "WaitTrigger", "InvokeFunction")],
                          "kennel": [call("Steps/Clean", "WaitTrigger", "InvokeFunction")]}},
}
