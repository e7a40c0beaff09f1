#pragma once
// What game code reads each frame: the axes, virtual buttons and keys of the input
// layer (InputSystem.h says where they come from). Without an input layer every read
// is 0 or false.
//
//   float h = Input::axis("Horizontal");
//   if (Input::buttonDown("Jump")) ...
//   if (Input::keyDown(KeyCode::K)) ...          // kit key: on-screen button or keyboard
//   if (Input::keyboardKeyDown(KeyCode::P)) ...  // the physical keyboard only
#include <string_view>

#include "engine/input/KeyCode.h"

namespace eng {

class Input {
public:
    static float axis(std::string_view name);
    static bool button(std::string_view name);
    static bool buttonDown(std::string_view name);
    static bool buttonUp(std::string_view name);
    static bool key(KeyCode k);
    static bool keyDown(KeyCode k);
    static bool keyUp(KeyCode k);
    static bool keyboardKey(KeyCode k);
    static bool keyboardKeyDown(KeyCode k);
    static bool keyboardKeyUp(KeyCode k);
};

} // namespace eng
