#pragma once
// The bottom of a slide: when the riding kid reaches it, the kid leaves the tube
// upright, gets gravity, its own body and animations back, the walking controls
// return, the slide's views and effects go, and `EndSlide` fires.
#include "engine/anim/AssetRefs.h"
#include "engine/core/Hook.h"
#include "engine/core/Registry.h"

namespace game {

class SlideEnd : public eng::Component {
public:
    eng::Handle<eng::SceneObject> player; // the kid in play, taken at start and again on arrival
    eng::AnimatorControllerRef Playeranimator;
    eng::Handle<eng::SceneObject> primary, Secondary;
    eng::Handle<eng::SceneObject> SlideControls;
    eng::Handle<eng::SceneObject> splash, splash1;
    eng::Hook EndSlide;

    void slide();

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<SlideEnd>& r) {
        r.field("player", &SlideEnd::player)
            .field("Playeranimator", &SlideEnd::Playeranimator)
            .field("primary", &SlideEnd::primary)
            .field("Secondary", &SlideEnd::Secondary)
            .field("SlideControls", &SlideEnd::SlideControls)
            .field("splash", &SlideEnd::splash)
            .field("splash1", &SlideEnd::splash1)
            .hook("EndSlide", &SlideEnd::EndSlide)
            .op("slide", &SlideEnd::slide);
    }
};

} // namespace game
