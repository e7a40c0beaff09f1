#pragma once
// The cotton pad soaked on the ointment: dragged onto the jar's spot (a 2D collider
// tagged "Sprete"), it fills its slider by 0.005 on every physics step it stays there
// (the slider shows from the first touch). When the slider reads full (its maximum,
// which must be 1: 200 steps from empty) the pad shows its soaked picture, the slider
// hides, the pad goes home and `events` fires, once: rubbing the spot again afterwards
// adds nothing and fires nothing. Starting to drag hides the `help` hint.
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "game/animals/DragSnapItem.h"

namespace game {

class CottonDragDrop : public DragSnapItem {
public:
    eng::Handle<eng::SceneObject> help;
    std::string sprite; // the soaked pad's picture
    eng::Handle<eng::Slider> slidebar;
    eng::Hook events;

    static constexpr float kSoakStep = 0.005f;
    static constexpr const char* kSpotTag = "Sprete";

    bool soaked() const { return soaked_; }

    void onTriggerStay2D(eng::Collider2D& other) override;

    static void reflect(eng::Reflect<CottonDragDrop>& r) {
        reflectDrag(r);
        r.field("help", &CottonDragDrop::help)
            .assetField("sprite", &CottonDragDrop::sprite, "sprite")
            .field("slidebar", &CottonDragDrop::slidebar)
            .hook("events", &CottonDragDrop::events)
            .state("soaked", [](const CottonDragDrop& c) { return c.soaked_; });
    }

protected:
    void dragBegan() override { eng::setActive(help, false); }

private:
    bool soaked_ = false;
};

} // namespace game
