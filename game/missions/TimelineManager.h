#pragma once
// The gameplay scene's cutscenes: one cutscene player plays every entry of the list
// (entry i is the cutscene of `Cutscene` value i), and the scene switches between
// cutscene mode (cutscene camera and objects on, the player and the controls off)
// and play mode. The first live instance is the one.
#include <string>
#include <vector>

#include "engine/anim/CutscenePlayer.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

// Index into the cutscene list.
enum class Cutscene {
    Level1StartingTimeLineNew,
    Level1EndingTimeLineNew,
    Level2StartingTimeLineNew,
    Level2EndingTimeLineNew,
    Level3StartingTimelineNew,
    Level3EndingTimelineNew,
    Level3MissionFailedTimelineNew,
    Level4StartingTimelineNew,
    Level4EndingTimelineNew,
    Level5StartingTimelineNEw,
    Level5EndingTimelineNew,
    Level6StartingTimelineNew,
    Level6EndingTimelineNew,
    Level7StartingTimelineNew,
    Level7EndingTimelineNew,
    Level8StartingTimelineNew,
    Level8EndingTimelineNew,
    Level9StartingTimelineNew,
    Level9EndingTimelineNew,
    Level10StartingTimelineNew,
    Level10LevelFailedTimelineNew,
};
inline constexpr int kCutsceneCount = 21;
// The names as scene data writes them, in value order.
const std::vector<std::string>& cutsceneNames();

// Where a skip lands: `before` seconds ahead of the end, never before the start.
double skipPosition(double duration, double before);

class TimelineManager : public eng::Component {
public:
    static inline eng::Handle<TimelineManager> Instance;

    eng::Handle<eng::Camera> CutsceneCamera;
    // Gameplay interface groups: entry 0 is the main control layer, entry 2 the slide's.
    std::vector<eng::Handle<eng::CanvasGroup>> Fade;
    eng::Handle<eng::Button> SkipButton; // authored, not used
    eng::Handle<eng::CutscenePlayer> playableDirector;
    std::vector<eng::CutsceneRef> Custscens;                        // entry i: the cutscene of value i
    Cutscene CurrentCutscene = Cutscene::Level1StartingTimeLineNew; // authored, not used
    eng::Handle<eng::SceneObject> AllCutscenesAssets;
    std::vector<eng::Handle<eng::SceneObject>> CutscenesShowObject;  // on only during cutscenes
    std::vector<eng::Handle<eng::SceneObject>> CutscenesHideObjects; // off during cutscenes
    eng::Handle<eng::SceneObject> Player;                            // authored, not used

    // A skip lands this far before the end, so the closing moment still plays.
    static constexpr double kSkipBeforeEnd = 0.1;

    void onCreate() override {
        if (!Instance) Instance = this;
    }

    // true: cutscene mode; false: play mode.
    void isTimeLine(bool status);
    void Init() { isTimeLine(false); }
    // Plays the entry of the list (the last one for a value beyond it) from its start.
    void PlayFromTimelines(Cutscene cutscene) { PlayFromTimelines(static_cast<int>(cutscene)); }
    void PlayFromTimelines(int index);
    // The skip offer (the "SKIP CUTSCENE?" panel, and the video it may ask for) is for
    // the cutscene playing when it opens, and ends with it: when that cutscene ends,
    // the panel closes and a video not yet shown is dropped.
    void OfferSkip();
    void CloseSkipOffer();
    // Jumps to just before the end, then hides the cutscene skip panel. Never
    // backwards: a cutscene past that point has already run its end's hooks.
    void SkipCutscene();
    // The skip the watched video pays for: only while the cutscene it was offered for
    // still plays; after its end it does nothing.
    void SkipOfferedCutscene();
    // Switches off every cutscene's content.
    void SetAllTimeLineAssets();

    static void reflect(eng::Reflect<TimelineManager>& r);

    void update() override;

private:
    bool offeredCutsceneRuns() const;
    uint32_t skipFor_ = 0; // the run the open offer belongs to; 0: no offer
};

} // namespace game
