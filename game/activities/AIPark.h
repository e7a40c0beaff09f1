#pragma once
// A park visitor: a navigation agent and the list of markers it walks to. Switching a
// marker on is what sends the visitor there: each marker's TimelineEvents start hook
// points the visitor's AICharacterControl at it. Waypoint volumes (AiParkPosition)
// switch on the next marker and set the walking speed. Idle() switches on the first.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/nav/NavAgent.h"

namespace game {

class AIPark : public eng::Component {
public:
    std::vector<eng::Handle<eng::SceneObject>> Target; // the markers
    eng::Handle<eng::NavAgent> myNavMeshAgent;         // this object's, taken at start

    void Idle();
    void ChangeAItarget(int) {}

    void start() override { myNavMeshAgent = object().getComponent<eng::NavAgent>(); }

    static void reflect(eng::Reflect<AIPark>& r) {
        r.field("Target", &AIPark::Target)
            .field("myNavMeshAgent", &AIPark::myNavMeshAgent)
            .op("Idle", &AIPark::Idle)
            .op<int>("ChangeAItarget", &AIPark::ChangeAItarget);
    }
};

} // namespace game
