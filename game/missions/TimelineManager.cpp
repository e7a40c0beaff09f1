#include "game/missions/TimelineManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/common/GameplayHub.h"
#include "game/services/ads/AdsManager.h"

namespace game {

const std::vector<std::string>& cutsceneNames() {
    // Immortal: read from reflection data that lives to the very end of the run.
    static const auto* names = new std::vector<std::string>{
        "Level1StartingTimeLineNew",      "Level1EndingTimeLineNew",    "Level2StartingTimeLineNew",
        "Level2EndingTimeLineNew",        "Level3StartingTimelineNew",  "Level3EndingTimelineNew",
        "Level3MissionFailedTimelineNew", "Level4StartingTimelineNew",  "Level4EndingTimelineNew",
        "Level5StartingTimelineNEw",      "Level5EndingTimelineNew",    "Level6StartingTimelineNew",
        "Level6EndingTimelineNew",        "Level7StartingTimelineNew",  "Level7EndingTimelineNew",
        "Level8StartingTimelineNew",      "Level8EndingTimelineNew",    "Level9StartingTimelineNew",
        "Level9EndingTimelineNew",        "Level10StartingTimelineNew", "Level10LevelFailedTimelineNew"};
    return *names;
}

double skipPosition(double duration, double before) { return std::max(0.0, duration - before); }

void TimelineManager::isTimeLine(bool status) {
    // Back to play: the cutscene a skip was offered for has run its end.
    if (!status && skipFor_ != 0) CloseSkipOffer();
    if (GameplayHub* hub = GameplayHub::get()) eng::setActive(hub->player, !status);
    if (eng::Camera* camera = CutsceneCamera.get()) camera->object().setActive(status);
    for (const auto& g : Fade)
        if (eng::CanvasGroup* group = g.get()) group->alpha = status ? 0.0f : 1.0f;
    for (const auto& o : CutscenesHideObjects)
        if (eng::SceneObject* obj = o.get()) obj->setActive(!status);
    for (const auto& o : CutscenesShowObject)
        if (eng::SceneObject* obj = o.get()) obj->setActive(status);
}

void TimelineManager::PlayFromTimelines(int index) {
    eng::CutscenePlayer* director = playableDirector.get();
    if (!director || Custscens.empty() || index < 0) return;
    const size_t i = std::min(static_cast<size_t>(index), Custscens.size() - 1);
    director->play(Custscens[i]);
}

void TimelineManager::OfferSkip() {
    const eng::CutscenePlayer* director = playableDirector.get();
    skipFor_ = director ? director->runId() : 0;
}

bool TimelineManager::offeredCutsceneRuns() const {
    const eng::CutscenePlayer* director = playableDirector.get();
    return skipFor_ != 0 && director && director->runId() == skipFor_;
}

void TimelineManager::update() {
    if (skipFor_ != 0 && !offeredCutsceneRuns()) CloseSkipOffer();
}

void TimelineManager::CloseSkipOffer() {
    skipFor_ = 0;
    if (AdsManager* ads = AdsManager::Instance.get()) ads->DropPendingRewarded();
    if (GameplayHub* hub = GameplayHub::get()) eng::setActive(hub->CutsceneSkipPanel, false);
}

void TimelineManager::SkipCutscene() {
    if (eng::CutscenePlayer* director = playableDirector.get()) {
        const double to = skipPosition(director->duration(), kSkipBeforeEnd);
        if (director->time() < to) director->setTime(to);
    }
    skipFor_ = 0;
    if (GameplayHub* hub = GameplayHub::get()) eng::setActive(hub->CutsceneSkipPanel, false);
}

void TimelineManager::SkipOfferedCutscene() {
    if (offeredCutsceneRuns()) SkipCutscene();
}

void TimelineManager::SetAllTimeLineAssets() {
    eng::SceneObject* all = AllCutscenesAssets.get();
    if (!all) return;
    for (size_t i = 0; i < all->childCount(); ++i)
        if (eng::SceneObject* c = all->child(i)) c->setActive(false);
}

void TimelineManager::reflect(eng::Reflect<TimelineManager>& r) {
    r.field("CutsceneCamera", &TimelineManager::CutsceneCamera)
        .field("Fade", &TimelineManager::Fade)
        .field("SkipButton", &TimelineManager::SkipButton)
        .field("playableDirector", &TimelineManager::playableDirector)
        .field("Custscens", &TimelineManager::Custscens)
        .enumField("CurrentCutscene", &TimelineManager::CurrentCutscene, cutsceneNames())
        .field("AllCutscenesAssets", &TimelineManager::AllCutscenesAssets)
        .field("CutscenesShowObject", &TimelineManager::CutscenesShowObject)
        .field("CutscenesHideObjects", &TimelineManager::CutscenesHideObjects)
        .field("Player", &TimelineManager::Player)
        .op<bool>("isTimeLine", &TimelineManager::isTimeLine)
        .op("Init", &TimelineManager::Init)
        .op<int>("PlayFromTimelines", &TimelineManager::PlayFromTimelines)
        .op("SkipCutscene", &TimelineManager::SkipCutscene)
        .op("SkipOfferedCutscene", &TimelineManager::SkipOfferedCutscene)
        .op("OfferSkip", &TimelineManager::OfferSkip)
        .op("CloseSkipOffer", &TimelineManager::CloseSkipOffer)
        .op("SetAllTimeLineAssets", &TimelineManager::SetAllTimeLineAssets);
}

} // namespace game
