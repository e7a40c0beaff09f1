/*
 * Takes the size from the UI system; width and height drop any fraction.
 */
#include "engine/platform/Screen.h"

#include "engine/ui/UiSystem.h"

namespace eng {

Vec2 Screen::size() { return UiSystem::currentScreenSize(); }
int Screen::width() { return static_cast<int>(size().x); }
int Screen::height() { return static_cast<int>(size().y); }

} // namespace eng
