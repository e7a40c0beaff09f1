#pragma once
// The on-screen button by the baby: a touch switches the baby between crawling and
// standing ("Crawl" and "Stand" on its animator), and the button hides itself for 2 s
// of game time so the baby finishes getting up or down before the next touch.
//
//   { "name": "Crawl", "components": [ {"type": "RectTransform", ...}, {"type": "Image"},
//       { "type": "crawlUpandDown", "babyAnim": "World/Home/Baby/Model" } ] }
#include "engine/anim/Animator.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class crawlUpandDown : public eng::PointerHandler {
public:
    static constexpr float kHidden = 2; // s the button stays off after a touch

    eng::Handle<eng::Animator> babyAnim;
    bool stand = true;

    uint32_t pointerEvents() const override { return eng::kPointerDown | eng::kPointerUp; }
    void onPointerDown(const eng::PointerEvent&) override;

    static void reflect(eng::Reflect<crawlUpandDown>& r) {
        r.field("babyAnim", &crawlUpandDown::babyAnim).field("stand", &crawlUpandDown::stand);
    }

    void start() override { stand = true; }
    void onDisable() override;

private:
    eng::Routine goActive();
    void showImage(bool on);

    bool hidden_ = false;
};

} // namespace game
