"""Activity 0: to the fountain, where a thief snatches the friend's bag, up the avenue
into the city, and the fight with his gang for the bag (games/fights.py)."""
from ...games import fights

ACTIVITY = {
    "task": "Meet your friend at the fountain, then head up the avenue into the city.",
    "start": "Plaza/PlayerSpawn", "look": "City/Avenue",
    "intro": "The city is just up the road. Your friend waits at the fountain!",
    "steps": [
        # Meeting the friend sends the thief at her.
        {"name": "Fountain", "at": "Plaza/ByTheFountain", "size": (5, 3, 2.4),
         "line": "Friend: Hi! Let's go to the city together. Follow the arrows!",
         "calls": [fights.active("Fight/Thief", True)]},
        {"name": "CityGate", "at": "City/Gate", "size": (8, 3, 3),
         "line": "He ran up the avenue! After him!"},
        {"name": "Avenue", "at": "City/AvenueSouth", "size": (6, 3, 4),
         "line": "Thief: Get that kid, boys! Punch them and kick them!", "calls": fights.start_calls()},
        # The bag handed back (PICK UP) completes it.
        {"name": "Bag", "at": "City/Hideout", "size": (3, 3, 3), "invoked": True,
         "line": "Friend: My bag! Thank you! What a busy city!"}],
    "outro": "You got the bag back. You are ready for more!",
    "children": [fights.fight(fights.gameplay_spots(),
                              [fights.call("Steps/Bag", "WaitTrigger", "InvokeFunction")],
                              [fights.call("", "Activity", "ActivityFailed")])],
}
