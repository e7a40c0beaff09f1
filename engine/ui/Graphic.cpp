/*
 * Combines a graphic's colour with the group alpha and the tint of a selectable on the same
 * object.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

namespace eng {

Vec4 Graphic::drawnColor() const {
    Vec4 c = color;
    c.a *= groupStateOf(object()).alpha;
    const Selectable* s = object().getComponent<Selectable>();
    if (s && object().getComponent<Graphic>() == this) c *= s->tint();
    return c;
}

} // namespace eng
