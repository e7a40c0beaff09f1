/*
 * Fills the slider while the pad stays on the spot, then ends the soaking once.
 */
#include "game/animals/CottonDragDrop.h"

#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"

namespace game {

void CottonDragDrop::onTriggerStay2D(eng::Collider2D& other) {
    if (soaked_ || other.object().tag() != kSpotTag) return;
    eng::Slider* s = slidebar.get();
    // Without a slider no progress is kept, so the pad never becomes soaked.
    if (!s) return;
    s->object().setActive(true);
    s->setValue(s->value() + kSoakStep);
    if (s->value() != 1.0f) return;

    soaked_ = true;
    if (auto* image = object().getComponent<eng::Image>()) image->sprite = sprite;
    s->object().setActive(false);
    RealPosition();
    events();
}

} // namespace game
