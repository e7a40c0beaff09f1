"""Activity 4: the chores at home (games/chores.py). The three potted plants in the garden
watered one after another, then in through the garden door for the five exercises on
the mat and the treadmill, then the homework at the office's desk. Each chore's end
hook leads on to the next; the homework's ends the activity (its ending cutscene and
the win). Nothing here can be lost."""
from ...games import chores
from ..hooks import active, call
from ..stalls import hint, later

CHORES = "/" + chores.ROOT
BEAT = 2.0  # seconds for the chore's own last line before the next step's

ACTIVITY = {
    "task": "Chores at home: water the three plants in the garden, then go in for a workout on the mat and "
            "the treadmill, then do your homework at the desk.",
    "start": "Roads/SouthRoad", "look": "Home/House",
    "intro": "Home sweet home. The plants in the garden look thirsty, and there is a workout and homework to do.",
    "steps": [
        {"name": "HomeGate", "at": "Home/Gate", "size": (3, 3, 7),
         "line": "The first plant is by the flower beds on the right.",
         "calls": [active(CHORES + "/Plants/Start", True),
                   hint("Walk up to the first plant and hold HOLD TO WATER until it is watered. Then follow the "
                        "trail to the next one.")]},
        # Reached when the third plant is watered (the plants' PlantEvent).
        {"name": "Plants", "at": "Home/ByTheFlowers", "size": (2, 3, 2), "invoked": True,
         "line": "All three plants watered! Now go in through the garden door for your workout.",
         "calls": [hint("Open the garden door with GO and go inside to the exercise mat.")]},
        {"name": "Indoors", "at": "Home/InsideTheDoor", "size": (2, 3, 2),
         "line": "The exercise mat is on your left.",
         "calls": [active("/World/Home/House/Roof", False), active(CHORES + "/Exercise/Start", True),
                   hint("Step onto the mat and hold HOLD TO EXERCISE through each exercise, the treadmill last.")]},
        # Reached when the run on the treadmill is done (the workout's MachineExercise).
        {"name": "Workout", "at": "Home/OnTheMat", "size": (2, 3, 1.6), "invoked": True,
         "line": "Great workout! Now your homework: the desk is in the office across the living room.",
         "calls": [active(CHORES + "/Office/Start", True),
                   hint("Go to the desk in the office and hold HOLD TO TYPE until the homework is done.")]},
        # Reached when the homework is typed (the office's Taskcomplete); the last step.
        {"name": "Homework", "at": "Home/Office", "size": (2, 3, 2), "invoked": True,
         "line": "Homework done! What a busy day.",
         "calls": [call("/GameRoot/GameManager", "GameManager", "Active_Player")]}],
    "door": True,
    "outro": "Plants watered, workout and homework done!",
    # Each chore's end leads on to the next step after a beat.
    "games": {"Plants": {"PlantEvent": [call("PlantsDone", "WaitTrigger", "InvokeFunction")]},
              "Exercise": {"MachineExercise": [call("WorkoutDone", "WaitTrigger", "InvokeFunction")]},
              "Office": {"Taskcomplete": [call("HomeworkDone", "WaitTrigger", "InvokeFunction")]}},
    "children": [later("PlantsDone", BEAT, [call("Steps/Plants", "WaitTrigger", "InvokeFunction")]),
                 later("WorkoutDone", BEAT, [call("Steps/Workout", "WaitTrigger", "InvokeFunction")]),
                 later("HomeworkDone", BEAT, [call("Steps/Homework", "WaitTrigger", "InvokeFunction")])],
}
