"""Activity 7: the amusement park. First the ball run on the lane along the park's north
edge (games/ballrun.py): GO at its start puts the kid's stand-in on the ball, LEFT and
RIGHT steer round the walls, JUMP ducks under the bars, and the coins in the walls'
ways past pay; the finish passes the run. The third heart lost, or the ball on a wall,
loses the activity (the lose panel). Then the roller coaster (games/coaster.py): GO at
the station offers the ride, RIDE rides it, and the car coming home wins."""
from ...games import ballrun, coaster
from ..hooks import active, call
from ..stalls import hint, later, walking

BEAT = 1.5  # seconds to see the ball roll on past the finish before the kid steps off
RIDE_TAIL = 3.0  # seconds from the car's return (its fade included) to the ride's 76 s

ACTIVITY = {
    "task": "Go to the amusement park: ride the ball to the end of the ball run without losing your three hearts "
            "or touching a wall, then take a ride on the roller coaster.",
    "start": "Roads/BoulevardEast", "look": "AmusementPark/BallRunStart",
    "intro": "The amusement park! The ball run is along the north edge, past the roller coaster.",
    "steps": [
        {"name": "ParkGate", "at": "AmusementPark/Entrance", "size": (8, 3, 3),
         "line": "The ball run is up the west side, under the coaster's track."},
        # GO at the lane's start: the run starts at once, the ball rolling.
        {"name": "Lane", "at": "AmusementPark/BallRunStart", "size": (3, 3, 3), "press": True,
         "line": "Park keeper: Steer round the walls, JUMP to duck under the bars. Three hearts, off you go!",
         "calls": [hint("LEFT and RIGHT steer the ball round the walls, JUMP ducks under the bars. Do not touch "
                        "a wall, and keep a heart!")] + walking(False) + ballrun.play_calls()},
        # Reached a beat after the rider crosses the finish (the run's `finished`).
        {"name": "Finish", "at": "AmusementPark/BallRunStart", "size": (2, 3, 2), "invoked": True,
         "line": "Park keeper: Well steered! Now the roller coaster: the station is back past the ramp.",
         "calls": ballrun.put_away_calls("Steps/Lane") + walking(True) +
                  [hint("Walk to the roller coaster's station and tap GO.")]},
        {"name": "Stairs", "at": "AmusementPark/StationRamp", "size": (3, 3, 3),
         "line": "Up the stairs to the station!"},
        {"name": "Station", "at": "AmusementPark/CoasterStation", "size": (6, 3, 3), "press": True,
         "line": "All aboard! Tap RIDE.",
         "calls": [hint("Tap RIDE to ride the roller coaster, CAMERA to look another way.")] +
                  coaster.offer_calls()},
        # Reached when the car comes home (the coaster's `ended`).
        {"name": "Ride", "at": "AmusementPark/Platform", "size": (2, 3, 2), "invoked": True,
         "line": "What a ride!", "calls": [call("RideOver", "WaitTrigger", "InvokeFunction")]}],
    "ride": "coaster",
    "outro": "The ball run and the roller coaster: what a day at the park!",
    "games": {
        # The run ends once: the finish and the hazards each stop the pushes.
        "BallRun": {"finished": [call("RunOver", "WaitTrigger", "InvokeFunction")],
                    "lost": [active("Steps", False), active("/Canvas/HUD/Controls/BallRun", False),
                             call("", "Activity", "ActivityFailed")]},
        "Coaster": {"ended": [call("Steps/Ride", "WaitTrigger", "InvokeFunction")]}},
    "children": [later("RunOver", BEAT, [call("Steps/Finish", "WaitTrigger", "InvokeFunction")]),
                 # The car comes home a little before the ride's clip ends: the coaster is
                 # put away once its bar has run to the end.
                 later("RideOver", RIDE_TAIL, coaster.put_away_calls())],
}
