#include "game/missions/TimelineController.h"

#include "engine/core/Log.h"

namespace game {

void TimelineController::Play() {
    if (TimelineManager* timeline = TimelineManager::Instance.get()) timeline->PlayFromTimelines(Cutscene);
}

void TimelineController::Play(float delay) { startRoutine(playAfter(delay)); }

eng::Routine TimelineController::playAfter(float delay) {
    co_await eng::seconds(delay);
    Play();
}

void TimelineController::PlayThisTimeline(eng::CutscenePlayer* player) {
    if (player) player->play(OverideThisTimeline);
    playableDirector = player;
    eng::Button* skip = SkipButton.get();
    if (!skip) {
        eng::Log::error("NoSkipButtton");
        return;
    }
    skip->onClick.removeAllListeners();
    skip->addClickListener(this, &TimelineController::SkipCutscene);
}

void TimelineController::SkipCutscene() {
    if (eng::CutscenePlayer* director = playableDirector.get())
        director->setTime(skipPosition(director->duration(), kSkipBeforeEnd));
}

void TimelineController::reflect(eng::Reflect<TimelineController>& r) {
    r.enumField("Cutscene", &TimelineController::Cutscene, cutsceneNames())
        .field("OverideThisTimeline", &TimelineController::OverideThisTimeline)
        .field("SkipButton", &TimelineController::SkipButton)
        .field("playableDirector", &TimelineController::playableDirector)
        .op("Play", &TimelineController::Play)
        .op<float>("Play", &TimelineController::Play)
        .op<eng::CutscenePlayer*>("PlayThisTimeline", &TimelineController::PlayThisTimeline)
        .op("SkipCutscene", &TimelineController::SkipCutscene);
}

} // namespace game
