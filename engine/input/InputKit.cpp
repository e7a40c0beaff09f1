/*
 * Registers the kit's components under their scene names and fits a runtime with the UI and input
 * services, each added only if absent.
 */
#include "engine/input/InputKit.h"

#include "engine/core/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Joystick.h"
#include "engine/input/KeyButton.h"
#include "engine/input/TouchLookArea.h"
#include "engine/input/VirtualButton.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void registerInput(Registry& r) {
    r.add<Joystick>("Joystick");
    r.add<VirtualButton>("VirtualButton");
    r.add<KeyButton>("KeyButton");
    r.add<TouchLookArea>("TouchLookArea");
}

void installUiInput(Runtime& rt) {
    if (!rt.service<UiSystem>()) rt.addService(std::make_unique<UiSystem>());
    InputSystem* input = rt.service<InputSystem>();
    if (!input) input = rt.addService(std::make_unique<InputSystem>());
    // The scripted input must already be in the runtime: with none at this moment no sink is set
    // here for its steps.
    if (ScriptedInput* script = rt.service<ScriptedInput>())
        script->setSink([&rt](const InputStep& s) {
            // Looked up each time: the sink never outlives the input layer's runtime.
            if (InputSystem* in = rt.service<InputSystem>()) in->handleStep(s);
        });
}

} // namespace eng
