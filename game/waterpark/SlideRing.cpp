/*
 * Reads the stored choice on each enable and switches on the model at that index, logging an error
 * when there is none.
 */
#include "game/waterpark/SlideRing.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

void SlideRing::onEnable() {
    const int k = PlayerPrefsManager::BoatAndRings();
    if (k < 0 || k >= static_cast<int>(rings.size())) {
        eng::Log::error("SlideRing " + object().path() + ": no ring " + std::to_string(k) + " among " +
                        std::to_string(rings.size()));
        return;
    }
    // The other models are not switched off here.
    eng::setActive(rings[static_cast<size_t>(k)], true);
}

} // namespace game
