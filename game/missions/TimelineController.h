#pragma once
// Starts one cutscene of the gameplay scene's list, at once or after a delay in game
// time; or plays an override cutscene on a player of its own, with a skip button
// that jumps to just before its end.
#include "engine/anim/CutscenePlayer.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "game/missions/TimelineManager.h"

namespace game {

class TimelineController : public eng::Component {
public:
    game::Cutscene Cutscene = game::Cutscene::Level1StartingTimeLineNew;
    eng::CutsceneRef OverideThisTimeline;
    eng::Handle<eng::Button> SkipButton;
    eng::Handle<eng::CutscenePlayer> playableDirector; // remembered by PlayThisTimeline

    // A skip of the override lands this far before its end.
    static constexpr double kSkipBeforeEnd = 0.2;

    void Play();
    void Play(float delay);
    void PlayThisTimeline(eng::CutscenePlayer* player);
    void SkipCutscene();

    static void reflect(eng::Reflect<TimelineController>& r);

private:
    eng::Routine playAfter(float delay);
};

} // namespace game
