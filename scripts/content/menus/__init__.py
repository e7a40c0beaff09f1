"""The menu scenes a script makes (the splash, the level selection and the introduction
are written by hand in assets/scenes/)."""
from . import main_menu


def build(out):
    return main_menu.build(out)
