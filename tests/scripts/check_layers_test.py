#!/usr/bin/env python3
"""The layer check, fed small source trees against the build's real rules.

    check_layers_test.py SCRIPT RULES

Each case writes one file into an empty tree and runs the check on it: an include
against the layers must fail naming the file, its line and the include; one that
keeps to them must pass.
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT, RULES = sys.argv[1], sys.argv[2]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        p = subprocess.run([sys.executable, SCRIPT, "--rules", RULES, "--root", root],
                           capture_output=True, text=True)
        return p.returncode, p.stderr


class CheckLayers(unittest.TestCase):
    def test_includes_against_the_layers_fail_the_check(self):
        cases = [
            # (file, its text, the include the check must name)
            ("engine/core/Scene.cpp", '#include "engine/core/Scene.h"\n#include "engine/render/Renderer.h"\n',
             "engine/core/Scene.cpp:2: includes \"engine/render/Renderer.h\""),
            ("engine/ui/Button.cpp", '#include "engine/input/InputSystem.h"\n',
             "engine/ui/Button.cpp:1: includes \"engine/input/InputSystem.h\""),
            ("engine/render/Camera.cpp", '  #  include "engine/platform/Window.h"\n',
             "engine/render/Camera.cpp:1: includes \"engine/platform/Window.h\""),
            ("engine/physics/Body.h", '#include "../kits/CarPhysics.h"\n',
             "engine/physics/Body.h:1: includes \"../kits/CarPhysics.h\""),
            ("engine/kits/Car.cpp", '#include "game/flow/GameManager.h"\n',
             "engine/kits/Car.cpp:1: includes \"game/flow/GameManager.h\""),
            ("game/common/MyTimer.cpp", '#include "game/flow/GameManager.h"\n',
             "game/common/MyTimer.cpp:1: includes \"game/flow/GameManager.h\""),
            ("game/common/Hud.h", '#include "game/missions/DialogueManager.h"\n',
             "game/common/Hud.h:1: includes \"game/missions/DialogueManager.h\""),
            ("engine/sound/Mixer.cpp", '#include "engine/core/Log.h"\n', "folder engine/sound has no layer"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                code, err = run({path: text})
                self.assertEqual(code, 1, err)
                self.assertIn(expected, err)

    def test_includes_that_keep_to_the_layers_pass(self):
        code, err = run({
            "engine/core/Scene.cpp": '#include "engine/core/Scene.h"\n#include <nlohmann/json.hpp>\n',
            "engine/render/Font.h": '#include "engine/ui/Rect.h"\n#include "Gl.h"\n',
            "engine/kits/Car.cpp": '#include "engine/physics/RigidBody.h"\n#include "engine/render/Camera.h"\n',
            "game/common/Hub.h": '#include "engine/ui/Button.h"\n#include "game/common/PlayerPrefsManager.h"\n',
            "game/missions/Door.cpp": '#include "game/flow/GameManager.h"\n#include "game/common/GameplayHub.h"\n',
            "game/services/ads/Ads.cpp": '#include "game/services/RegisterServices.h"\n',
            "game/Register.cpp": '#include "game/flow/RegisterFlow.h"\n#include "engine/nav/Nav.h"\n',
        })
        self.assertEqual(code, 0, err)
        self.assertEqual(err, "")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
