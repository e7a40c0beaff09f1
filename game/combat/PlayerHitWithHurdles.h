#pragma once
// A hurdle of the horse race. Every touch of the horse costs a heart (three in all,
// shown on screen); the third ends the race lost at once. At the finish the scene calls
// EndRace, which gives a win with no touch and a second place with one or two. Each
// outcome fades the screen and 0.75 s of game time later fires its own hook, then
// `Same`.
//
//   { "type": "PlayerHitWithHurdles", "Health": ["/Canvas/HUD/Hearts/Heart1", ...],
//     "Second": [...], "Same": [...] }
//
// All the race's hurdles share the count; it starts at 0 whenever a race hurdle starts.
// A race is decided once: a finish after the third touch, or a second finish, changes
// nothing. A missing heart is passed over, and the touch still counts.
#include <vector>

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"

namespace game {

class PlayerHitWithHurdles : public eng::Component {
public:
    // Touches in this race, shared by all race hurdles.
    static inline int Hit = 0;
    // Whether this race has had its result.
    static inline bool Decided = false;

    std::vector<eng::Handle<eng::Image>> Health; // the hearts; heart i goes at touch i + 1
    bool IsRaceEnd = false;                      // this hurdle ended the race by the third touch
    eng::Hook Win, Second, Lose, Same;

    static constexpr int kHearts = 3;
    static constexpr float kOutcomeSeconds = 0.75f;

    // Decides the race from the touches so far and announces it (once a race).
    void EndRace();

    void start() override {
        Hit = 0;
        Decided = false;
    }
    void onTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflect<PlayerHitWithHurdles>& r) {
        r.field("Health", &PlayerHitWithHurdles::Health)
            .field("IsRaceEnd", &PlayerHitWithHurdles::IsRaceEnd)
            .hook("Win", &PlayerHitWithHurdles::Win)
            .hook("Second", &PlayerHitWithHurdles::Second)
            .hook("Lose", &PlayerHitWithHurdles::Lose)
            .hook("Same", &PlayerHitWithHurdles::Same)
            .op("EndRace", &PlayerHitWithHurdles::EndRace);
    }

private:
    enum class Result { Win, Second, Lose };
    eng::Routine GameWin() { return outcome(Result::Win); }
    eng::Routine GameSecond() { return outcome(Result::Second); }
    eng::Routine GameLose() { return outcome(Result::Lose); }
    eng::Routine outcome(Result result);
};

} // namespace game
