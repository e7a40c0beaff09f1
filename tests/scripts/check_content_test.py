#!/usr/bin/env python3
"""scripts/check-content on copies of this checkout's scripts and assets: it passes on the
copy as it is, and fails naming the first file that differs when a generator's value,
a place in the table or a generated file is changed, a generated file is missing or a
file nothing generates lies in a generated folder. The generators themselves stop, and
so the check fails, when a prop stands on a way the player walks or a spot has been
left behind by its prop. Two runs give the same bytes."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def replace_in(path, old, new):
    def change(root):
        full = os.path.join(root, path)
        with open(full) as f:
            text = f.read()
        if text.count(old) != 1:
            raise AssertionError("%s: expected one %r" % (path, old))
        with open(full, "w") as f:
            f.write(text.replace(old, new))
    return change


def remove(path):
    return lambda root: os.remove(os.path.join(root, path))


def add(path, data):
    def change(root):
        with open(os.path.join(root, path), "wb") as f:
            f.write(data)
    return change


def first(rel):
    return "check-content: %s " % rel


# name, what is changed in the copy, what the check must say (None: it passes)
CASES = [
    ("Unchanged", None, None),
    ("LampInThePlaza", replace_in("scripts/content/world/plaza.py", "((-14, 6), (14, 6), (-14, -16), (14, -16))",
                                  "((-14, 6), (14, 6), (-14, -16), (14, -16.5))"),
     first("assets/models/world/Plaza.glb")),
    ("StarShape", replace_in("scripts/content/sprites.py", "edge = 0.20 + 0.26", "edge = 0.21 + 0.26"),
     first("assets/sprites/Star.png")),
    ("PlaceInTheTable", replace_in("scripts/content/places.json", '"Plaza/Fountain":                 {"at": [0, 1, -11]',
                                   '"Plaza/Fountain":                 {"at": [0, 1, -11.5]'),
     first("assets/prefabs/World.json")),
    ("ActivityLine", replace_in("scripts/content/gameplay/activities/activity0.py",
                                "He ran up the avenue! After him!", "After him!"),
     first("assets/prefabs/Activity0.json")),
    ("HandEditedOutput", replace_in("assets/cutscenes/Level10LevelFailedTimelineNew.json", '"duration": 3.0',
                                    '"duration": 3.5'),
     first("assets/cutscenes/Level10LevelFailedTimelineNew.json")),
    ("MissingOutput", remove("assets/sprites/Star.png"), first("assets/sprites/Star.png")),
    ("LeftOverOutput", add("assets/models/world/Gone.glb", b"glTF"), first("assets/models/world/Gone.glb")),
    ("BenchOnAWay", replace_in("scripts/content/world/plaza.py", "((-7, -14, 180), (7, 4, 0), (-7, 4, 0))",
                               "((-7, -14, 180), (7, 4, 0), (-7, 4, 0), (5.5, -4, 90))"),
     "the way from Plaza/EastOfTheFountain to Plaza/NorthEast runs into a solid prop of Plaza"),
    ("SpotLeftBehind", replace_in("scripts/content/places.json", '"Stables/Barn":                   {"at": [40.5,',
                                  '"Stables/Barn":                   {"at": [41.5,'),
     "places.json has Stables/Barn at [41.5, 1, -92], but its prop is at [40.5, 1, -92]"),
]


def run_case(change):
    scratch = tempfile.mkdtemp(prefix="townplay-check-test-")
    try:
        for folder in ("scripts", "assets"):
            shutil.copytree(os.path.join(ROOT, folder), os.path.join(scratch, folder),
                            ignore=shutil.ignore_patterns("__pycache__"))
        if change:
            change(scratch)
        r = subprocess.run([sys.executable, os.path.join(scratch, "scripts", "check-content")],
                           capture_output=True, text=True, cwd=scratch)
        return r.returncode, r.stdout + r.stderr
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


class CheckContent(unittest.TestCase):
    def test_a_change_fails_naming_the_first_file_that_differs(self):
        with ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(lambda case: run_case(case[1]), CASES))
        for (name, _, expected), (code, said) in zip(CASES, results):
            with self.subTest(name):
                if expected is None:
                    self.assertEqual(code, 0, said)
                else:
                    self.assertEqual(code, 1, said)
                    self.assertIn(expected, said)

    def test_two_runs_give_the_same_bytes(self):
        r = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "check-content"), "--twice"],
                           capture_output=True, text=True)
        self.assertNotIn("second run", r.stdout + r.stderr)
        self.assertNotIn("two runs", r.stdout + r.stderr)


if __name__ == "__main__":
    unittest.main()
