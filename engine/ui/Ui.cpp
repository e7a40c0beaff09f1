/*
 * Ties each UI component type to the string that scenes name it by. Renaming a string breaks the
 * scenes that use it, while renaming the C++ class alone does not.
 */
#include "engine/ui/Ui.h"

#include "engine/ui/Button.h"
#include "engine/ui/ButtonShine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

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
}

} // namespace eng
