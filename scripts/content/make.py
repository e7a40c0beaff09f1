"""Runs the content generators: `python3 -m content [--out DIR] [PART ...]` from scripts/,
or through scripts/make-content, make-world, make-gameplay, make-sprites, make-audio."""
import argparse
import os
import sys

from .writers import Output

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")


def run_world(out):
    from . import world
    return "World: %d objects" % world.build(out)


def run_characters(out):
    from . import characters
    return "characters: %d objects each" % characters.build(out)


def run_gameplay(out):
    from . import gameplay
    gameplay.build(out)


def run_games(out):
    from . import games
    names = games.build(out)
    return "games: %s" % ", ".join(names) if names else ""


def run_menus(out):
    from . import menus
    return "menus: %s" % menus.build(out)


def run_sprites(out):
    from . import sprites
    sprites.build(out)


def run_audio(out):
    from . import audio
    return "%d sounds" % audio.build(out)


# Each part, in the order `make-content` runs them.
PARTS = {
    "world": run_world,
    "characters": run_characters,
    "gameplay": run_gameplay,
    "games": run_games,
    "menus": run_menus,
    "sprites": run_sprites,
    "audio": run_audio,
}


def generate(root, parts=None):
    """Runs `parts` (all when None) into the assets folder `root`; returns the Output."""
    out = Output(root)
    notes = []
    for name in parts or PARTS:
        notes.append(PARTS[name](out))
    return out, [n for n in notes if n]


def main(argv=None, default_parts=None):
    ap = argparse.ArgumentParser(description="Writes the game's generated content into the assets folder.")
    ap.add_argument("--out", default=ASSETS, help="assets folder to write into (default: this checkout's assets/)")
    ap.add_argument("parts", nargs="*", metavar="PART",
                    help="what to make: " + ", ".join(PARTS) + " (default: %s)" %
                    ", ".join(default_parts or PARTS))
    args = ap.parse_args(argv)
    for p in args.parts:
        if p not in PARTS:
            ap.error("no part %r (the parts: %s)" % (p, ", ".join(PARTS)))
    _, notes = generate(args.out, args.parts or default_parts)
    if notes:
        print("; ".join(notes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
