"""HUD controls that games add to the gameplay scene, one module each.

Every module here (not named _*) is run, in name order: it defines `add(h)` and appends
UI objects (built with gameplay/ui.py) to `h.controls` (under Canvas/HUD/Controls, so
hidden while a cutscene plays), `h.items` (under Canvas/HUD) or `h.panels` (on the
canvas itself, over the HUD: a panel shown while the game fades the HUD out). Start a
control hidden (`active=False`) when only its game shows it:

    from ..ui import RED, button, rect

    def add(h):
        h.controls.append(button("Throw", "THROW", rect((1, 0), (1, 0), (-420, 620), (170, 170)), [], RED,
                                 active=False))

The control is then Canvas/HUD/Controls/Throw. A name used twice stops the build.
"""
