/*
 * Picks and shows a tip whenever its component is enabled, after starting the fill animation on
 * the same object. The list starts as a copy of the built-in tips, and its first entry doubles as
 * the first-run message, so the order matters there.
 */
#include "game/flow/LoadingText.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

const std::vector<std::string>& LoadingText::defaultTips() {
    // Built on the first call and never deleted, so the returned reference stays valid until the
    // program ends.
    static const auto* tips = new std::vector<std::string>{
        "Now Enjoy all Swings other than Water Slides",
        "Tip\nArrow points towards the slides' elevators.",
        "Tip\nYou can earn cash by taking slides or watching videos.",
        "Tip\nOther than slides, all swings consume your cash.",
        "Tip\nYou can double a swing speed by pressing speed button adjacent to pause button(appears on swing/slide "
        "starts and disappears on finish)",
        "Tip\nView the world on your sides while on a swing or slide by using camera slider(appears on swing/slide "
        "starts and disappears on finish)",
        "Tip\nFeeling sick in a swing???\n Don't puke then ,just hit the Exit button in botton right(appears on swing "
        "starts and disappears on finish)",
        "Tip\nYour positive feedback is the most precious thing we earn.\n Don't forget to Rate the game and give "
        "your suggestions.",
        "Tip\nTell us how do you like this game and how can we improve according to yyour opinion.\nGo to play store "
        "and review this game.\nHit Rate Us.",
        "Tip\nPaths on the ground will take you to Swings.",
        "Tip\nThere are 3 diving-board levels\nEach is unlocked with player diving abilities.",
        "Tip\ngive your reviews in rate us, about modifications, errors and more fun things to make your play time "
        "more fun and improve game.",
    };
    return *tips;
}

void LoadingText::onEnable() {
    if (eng::Animator* a = object().getComponent<eng::Animator>()) a->play("loading_fill");
    eng::Log::info("loading_fill");
    eng::Text* label = info.get();
    // The empty check also keeps both index choices below in range.
    if (!label || str.empty()) return;
    // A missing balance reads as 40, so a stored balance of exactly 40 also selects the first tip,
    // even after FirstTime is set.
    const bool firstRun = eng::Prefs::getInt(keys::FirstTime, 0) == 0 || eng::Prefs::getInt(keys::Cash, 40) == 40;
    const int count = static_cast<int>(str.size());
    // The upper bound is exclusive: 12 tips give 0 to 11, so the first tip can come up again
    // later.
    label->text = str[static_cast<size_t>(firstRun ? 0 : eng::Random::range(0, count))];
}

} // namespace game
