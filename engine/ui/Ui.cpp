#include "engine/ui/Ui.h"

#include "engine/core/InputScript.h"
#include "engine/input/InputKit.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void registerUi(Registry& r) {
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<CanvasGroup>("CanvasGroup");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<Slider>("Slider");
    r.add<ButtonShine>("ButtonShine");
    r.add<PointerEvents>("PointerEvents");
    registerInputKit(r);
}

void installUiInput(Runtime& rt) {
    if (!rt.service<UiSystem>()) rt.addService(std::make_unique<UiSystem>());
    InputSystem* input = rt.service<InputSystem>();
    if (!input) input = rt.addService(std::make_unique<InputSystem>());
    if (ScriptedInput* script = rt.service<ScriptedInput>())
        script->setSink([&rt](const InputStep& s) {
            // Looked up each time: the sink never outlives the input layer's runtime.
            if (InputSystem* in = rt.service<InputSystem>()) in->handleStep(s);
        });
}

} // namespace eng
