"""Activity 8: the puppy at the shelter to the vet table."""

ACTIVITY = {
    "task": "A puppy at the shelter has hurt its paw. Find it and take it to the vet table.",
    "start": "Roads/WestRoad", "look": "AnimalShelter/Kennels",
    "intro": "Someone heard a puppy crying at the shelter.",
    "steps": [
        {"name": "ShelterGate", "at": "AnimalShelter/Entrance", "size": (3, 3, 7), "line": "The puppy is near the kennels."},
        {"name": "Puppy", "at": "AnimalShelter/Kennels", "size": (5, 3, 3), "press": True,
         "line": "Poor puppy! Carry it gently to the vet table."},
        {"name": "VetTable", "at": "AnimalShelter/VetTable", "size": (5, 3, 3), "press": True,
         "line": "Vet: A clean bandage and it will be fine. Well done!"}],
    "outro": "The puppy is wagging its tail again!",
}
