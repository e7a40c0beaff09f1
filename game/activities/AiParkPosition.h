#pragma once
// A waypoint of a park visitor's walk. The visitor (the object tagged `AI`) walking in
// switches on its marker number `target` (which sends it on), takes `MoveSpeed` as its
// walking speed, and switches this waypoint off: each fires once until something
// switches it on again (the scene's markers do, for a walk that loops). Other tags,
// a marker number the list lacks and a missing visitor change nothing but the one
// that is there.
#include <string>

#include "engine/core/Registry.h"

namespace game {

class AIPark;

class AiParkPosition : public eng::Component {
public:
    eng::Handle<AIPark> AiIPark;
    int target = 0;      // index into the visitor's markers
    std::string AI;      // the visitor's tag
    float MoveSpeed = 0; // its walking speed from here

    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<AiParkPosition>& r);
};

} // namespace game
