"""Activity 0: to the fountain, then up the avenue into the city."""

ACTIVITY = {
    "task": "Meet your friend at the fountain, then head up the avenue into the city.",
    "start": "Plaza/PlayerSpawn", "look": "City/Avenue",
    "intro": "The city is just up the road. Your friend waits at the fountain!",
    "steps": [
        {"name": "Fountain", "at": "Plaza/ByTheFountain", "size": (5, 3, 2.4),
         "line": "Friend: Hi! Let's go to the city together. Follow the arrows!"},
        {"name": "CityGate", "at": "City/Gate", "size": (8, 3, 3),
         "line": "Welcome to the city! Walk up the avenue."},
        {"name": "Avenue", "at": "City/AvenueSouth", "size": (6, 3, 4), "press": True,
         "line": "You made it to the heart of the city!"}],
    "outro": "What a busy city! You are ready for more.",
}
