#pragma once
// Turns a cutscene switching its object on and off into start and end hooks: the way
// authored cutscenes call into the rest of the game.
#include "engine/core/Registry.h"

namespace game {

class TimelineEvents : public eng::Component {
public:
    eng::Hook OnTimelineStart, OnTimelineEnd;

    void onEnable() override { OnTimelineStart(); }
    void onDisable() override { OnTimelineEnd(); }

    static void reflect(eng::Reflect<TimelineEvents>& r) {
        r.hook("OnTimelineStart", &TimelineEvents::OnTimelineStart)
            .hook("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
    }
};

} // namespace game
