#pragma once
// One of the vet's tools for the hurt dog (the ice pack tagged "Ice", the cotton pad
// tagged "Sprete", the bandage named "Bandage"), dragged over the wounds. The hurt
// places (AnimaHurtTrigger) count on the tool the wounds it has treated; at the third,
// the tool's end runs (EventsInvoke): its collider goes off, `Events`, `EventWait` s
// later `WaitEvents`, the tool goes home and this component switches off, so the tool
// can no longer be dragged. Starting to drag hides the `Help` hint.
//
// The counts are the tool's own: each tool needs three places of its own. The bandages
// shown on the dog are the tool's `bandage` list: 0 head, 1 back, 2 front leg.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "game/animals/DragSnapItem.h"

namespace game {

class AnimalHurtTreatment : public DragSnapItem {
public:
    eng::Handle<eng::Slider> slidebar; // authored, not read
    int IceTreatment = 0;              // places cleared with this ice pack
    int CottonTreatment = 0;           // places covered with this cotton pad
    int Bandage = 0;                   // authored, not read
    std::vector<eng::Handle<eng::SceneObject>> bandage;
    float EventWait = 0;
    eng::Hook Events, WaitEvents;
    eng::Handle<eng::SceneObject> Help;

    static constexpr int kPlaces = 3;

    // Starts the tool's end.
    void CallingEvent() { startRoutine(EventsInvoke()); }
    // Shows the bandage at `index` on the dog (nothing for an index off the list).
    void showBandage(int index);
    // Switches the tool's collider off: it touches nothing more.
    void stopTouching();

    static void reflect(eng::Reflect<AnimalHurtTreatment>& r) {
        reflectDrag(r);
        r.field("slidebar", &AnimalHurtTreatment::slidebar)
            .field("IceTreatment", &AnimalHurtTreatment::IceTreatment)
            .field("CottonTreatment", &AnimalHurtTreatment::CottonTreatment)
            .field("Bandage", &AnimalHurtTreatment::Bandage)
            .field("bandage", &AnimalHurtTreatment::bandage)
            .field("EventWait", &AnimalHurtTreatment::EventWait)
            .range(0, eng::kLongestWait)
            .hook("Events", &AnimalHurtTreatment::Events)
            .hook("WaitEvents", &AnimalHurtTreatment::WaitEvents)
            .field("Help", &AnimalHurtTreatment::Help)
            .op("CallingEvent", &AnimalHurtTreatment::CallingEvent);
    }

protected:
    void dragBegan() override { eng::setActive(Help, false); }

private:
    eng::Routine EventsInvoke();
};

} // namespace game
