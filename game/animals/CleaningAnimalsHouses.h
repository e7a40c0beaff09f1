#pragma once
// Cleaning an animal's house: a tool (the brush) rubbed over the dirt area on the screen
// (a 2D collider tagged "Dust" over where the house shows). On every physics step the
// tool stays on it the rubbing sound and the dust effects run, the dirt of the 3D house
// fades by 0.0025 of alpha and the slider fills by as much; every dirt object takes the
// first one's colour, so they all fade together. Taking the tool off stops the sound and
// the effects; the dirt and the slider keep what was reached.
//
// When the dirt is gone (400 steps of rubbing from full) the tool goes home and can touch
// nothing more, the sound and effects stop, and the end runs: `Events`, `EventWait` s
// later `MidEvents`, `MidWait` s after that `WaitEvents`, and the tool goes.
//
// The tool's own object carries the BoxCollider2D, the rubbing AudioSource (played by
// enabling it: playOnAwake, looping) and its CanvasGroup. Missing dirt objects, dirt
// without a material, or an empty `Dust` list are skipped: the slider still fills and the
// chore still ends.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "game/animals/DragSnapItem.h"

namespace eng {
class Material;
}

namespace game {

class CleaningAnimalsHouses : public DragSnapItem {
public:
    eng::Handle<eng::Slider> slidebar;
    eng::Hook Events, MidEvents, WaitEvents;
    std::vector<eng::Handle<eng::SceneObject>> Particles; // shown while rubbing
    int Checks = 0;                                       // authored, not read
    float EventWait = 0;
    float MidWait = 0;
    std::vector<eng::Handle<eng::SceneObject>> Dust; // the dirt; each faded through its MeshRenderer's material
    eng::Vec4 color{1, 1, 1, 1};                     // the dirt now: a is what is left, 1 full, 0 clean

    static constexpr float kRubStep = 0.0025f; // of alpha and of slider, per physics step
    static constexpr const char* kDustTag = "Dust";

    bool rubbing() const { return rubbing_; }

    void start() override;
    void onTriggerStay2D(eng::Collider2D& other) override;
    void onTriggerExit2D(eng::Collider2D& other) override;

    static void reflect(eng::Reflect<CleaningAnimalsHouses>& r) {
        reflectDrag(r);
        r.field("slidebar", &CleaningAnimalsHouses::slidebar)
            .hook("Events", &CleaningAnimalsHouses::Events)
            .hook("MidEvents", &CleaningAnimalsHouses::MidEvents)
            .hook("WaitEvents", &CleaningAnimalsHouses::WaitEvents)
            .field("Particles", &CleaningAnimalsHouses::Particles)
            .field("Checks", &CleaningAnimalsHouses::Checks)
            .field("EventWait", &CleaningAnimalsHouses::EventWait)
            .range(0, eng::kLongestWait)
            .field("MidWait", &CleaningAnimalsHouses::MidWait)
            .range(0, eng::kLongestWait)
            .field("Dust", &CleaningAnimalsHouses::Dust)
            .field("color", &CleaningAnimalsHouses::color)
            .state("rubbing", [](const CleaningAnimalsHouses& c) { return c.rubbing_; });
    }

private:
    // The material of the first dirt object that has one.
    eng::Material* firstDirt() const;
    void stopRubbing();
    eng::Routine EventsInvoke();
    bool rubbing_ = false;
};

// The material a dirt object's renderer fades (its own copy), or nullptr.
eng::Material* dirtMaterial(const eng::Handle<eng::SceneObject>& dirt);

} // namespace game
