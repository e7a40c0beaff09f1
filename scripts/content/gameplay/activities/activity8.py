"""Activity 8: the hurt Dalmatian on the shelter's vet table (games/shelter.py). GO at
the table opens the treatment: the ice pack held on each wound, the cotton pad soaked
on the ointment jar and dabbed on each, then a bandage on each. The last bandage ends
it ("The Dalmatian Dog Treatment is Complete.") and wins the activity; it cannot be
lost."""
from ...games import shelter
from ..hooks import call
from ..stalls import hint, later, walking

BEAT = 3.0  # seconds to read the treatment's last line before the ending

ACTIVITY = {
    "task": "A Dalmatian at the shelter is hurt. Ice its wounds, soak the cotton pad in the ointment, dab it on, "
            "and bandage every wound.",
    "start": "Roads/WestRoad", "look": "AnimalShelter/Treatment",
    "intro": "A hurt Dalmatian is waiting on the shelter's vet table.",
    "steps": [
        {"name": "ShelterGate", "at": "AnimalShelter/Entrance", "size": (3, 3, 7),
         "line": "The vet table is past the kennels, under the blue roof."},
        # GO at the table opens the treatment.
        {"name": "VetTable", "at": "AnimalShelter/VetTable", "size": (5, 3, 3), "press": True,
         "line": "Poor dog! Hold the ice pack on each wound first.",
         "calls": [hint("Ice each wound, soak the cotton pad on the jar, dab each wound, then bandage each.")] +
                  walking(False) + shelter.play_calls("vet")},
        # Reached a beat after the last bandage is laid (the treatment's end).
        {"name": "Treated", "at": "AnimalShelter/VetTable", "size": (2, 3, 2), "invoked": True,
         "line": "Vet: All bandaged up. What a brave dog!",
         "calls": shelter.put_away_calls("vet") + walking(True)}],
    "outro": "The Dalmatian is wagging its tail again!",
    "games": {"Shelter": {"vet": [call("Done", "WaitTrigger", "InvokeFunction")]}},
    "children": [later("Done", BEAT, [call("Steps/Treated", "WaitTrigger", "InvokeFunction")])],
}
