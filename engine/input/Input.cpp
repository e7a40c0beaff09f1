/*
 * Forwards each read to the input service of the current runtime. The service is looked up anew on
 * every call, so no pointer is kept that could outlive its runtime. The lookup goes through find,
 * which never creates the service, so polling has no side effect on the runtime.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace eng {

float Input::axis(std::string_view n) {
    const InputSystem* s = InputSystem::find();
    return s ? s->axis(n) : 0;
}
bool Input::button(std::string_view n) {
    const InputSystem* s = InputSystem::find();
    // The pointer is tested first, so && stops before the call when there is no service.
    return s && s->button(n);
}
bool Input::buttonDown(std::string_view n) {
    const InputSystem* s = InputSystem::find();
    return s && s->buttonDown(n);
}
bool Input::buttonUp(std::string_view n) {
    const InputSystem* s = InputSystem::find();
    return s && s->buttonUp(n);
}
bool Input::key(KeyCode k) {
    const InputSystem* s = InputSystem::find();
    return s && s->key(k);
}
bool Input::keyDown(KeyCode k) {
    const InputSystem* s = InputSystem::find();
    return s && s->keyDown(k);
}
bool Input::keyUp(KeyCode k) {
    const InputSystem* s = InputSystem::find();
    return s && s->keyUp(k);
}
bool Input::keyboardKey(KeyCode k) {
    const InputSystem* s = InputSystem::find();
    return s && s->keyboardKey(k);
}
bool Input::keyboardKeyDown(KeyCode k) {
    const InputSystem* s = InputSystem::find();
    return s && s->keyboardKeyDown(k);
}
bool Input::keyboardKeyUp(KeyCode k) {
    const InputSystem* s = InputSystem::find();
    return s && s->keyboardKeyUp(k);
}

} // namespace eng
