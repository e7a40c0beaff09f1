#include "game/movement/crawlUpandDown.h"

#include "engine/ui/Image.h"

namespace game {

void crawlUpandDown::onPointerDown(const eng::PointerEvent&) {
    if (eng::Animator* a = babyAnim.get()) {
        a->setBool("Crawl", stand);
        a->setBool("Stand", !stand);
    }
    stand = !stand;
    startRoutine(goActive());
}

eng::Routine crawlUpandDown::goActive() {
    showImage(false);
    co_await eng::seconds(kHidden);
    showImage(true);
}

void crawlUpandDown::showImage(bool on) {
    if (eng::Image* img = object().getComponent<eng::Image>()) img->setEnabled(on);
    hidden_ = !on;
}

// Put away mid-wait (its panel closed, the scene left): it comes back with its picture.
void crawlUpandDown::onDisable() {
    if (hidden_) showImage(true);
}

} // namespace game
