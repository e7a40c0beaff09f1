"""The ten activities of the gameplay scene, one module each (activity0.py ..
activity9.py, the number is the activity's). Each defines ACTIVITY, a dict:

  task      the task panel's text
  start     the place (places.json) where the player stands when it begins, facing +Z
  look      the place its opening cutscene flies to
  intro     the line said during the opening cutscene; outro the one at its end
  steps     the chain of steps, each: name, at (a place), size of its volume, "press"
            when GO must be pressed there, the line said on reaching it (on GO for a
            "press" step), a "prompt" said on arriving there that goes when the step
            ends, and "calls": more hook calls made on reaching it; "invoked" for a step
            that a game completes by calling its WaitTrigger's InvokeFunction (its
            volume shows the way but cannot be walked into); "trigger" another component
            than the mission trigger for its volume (its OnEnter runs the step:
            "boxtrigger" answers the crossbow's bolt), and "follow" an object the volume
            moves with
  timer     seconds of a countdown that loses the activity when it runs out
  door      the house's garden door (GO opens and closes it)
  ride      "coaster" or "slide": the ending rides it; with "ride_at" (a step's name) it is
            ridden on the way, when that step is done, and the last step just ends
  trap      the slide tower's open edge loses the activity
  fail      how it is lost: the cutscene (its number in missions.CUTSCENES) that
            shows it, the place it looks at and the line said; with a timer the
            countdown running out plays it and the lose panel opens at its end
  children  more objects of the activity (a game's own objects, say), under it
  games     for a game that stands in the world (games/<game>.py `placed()`), what its
            hooks call when this activity plays it: {game: {hook: calls}}

A game played in an activity is wired in here: its objects in "children", its start
and end as steps' "calls". Each activity is written to assets/prefabs/ActivityN.json.
"""
