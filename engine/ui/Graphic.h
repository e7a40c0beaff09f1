#pragma once
// Something the UI draws: a colour (with alpha) and whether it catches pointer rays.
// Only graphics are hit by pointers; the hit then goes to the nearest object, from the
// graphic's own upwards, with a component that accepts the event.
#include "engine/core/Registry.h"

namespace eng {

class Graphic : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    // The colour as drawn: with the alpha of the groups above and a button's tint.
    Vec4 drawnColor() const;

protected:
    template <class T> static void reflectGraphic(Reflect<T>& r) {
        r.template field<Vec4>("color", &T::color).template field<bool>("raycastTarget", &T::raycastTarget);
    }
};

} // namespace eng
