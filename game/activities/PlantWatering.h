#pragma once
// Watering three plants in a row, each one hold of the plants' HOLD button (6.7 s of
// game time) with the water spray on while it fills. Each plant is watered from its
// close-up camera, which whatever leads the kid there switches on.
//
// Plant 0's slider and button come up 2 s after the chore starts (nexttaskWait(2)).
// Plant 0 or 1 full: its camera off and control back to the kid (PlayerControlON),
// trigger and trail i on (they lead to plant i + 1), the spray off, line i said; on to
// the next plant, and the fade. The next plant's trigger brings its slider back
// (nexttaskWait or nextTask). Plant 2 full: the fade, `PlantEvent`, camera 2 off and
// control back, the spray off; the chore is over and presses do nothing more.
//
// An entry missing from `Dialogue`, `Triggers`, `Trails` or `Cameras` is skipped.
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/activities/HoldToFill.h"

namespace game {

class PlantWatering : public HoldToFill {
public:
    std::string Animation;             // the kid's bool while watering
    std::vector<std::string> Dialogue; // said when plant i is done
    int taskIndex = 0;                 // the plant being watered: 0, 1, 2
    eng::Handle<eng::Slider> Slider;
    eng::Hook PlantEvent;                                // all plants watered
    std::vector<eng::Handle<eng::SceneObject>> Triggers; // entry i leads to plant i + 1
    std::vector<eng::Handle<eng::SceneObject>> Trails;   // and shows the way there
    std::vector<eng::Handle<eng::SceneObject>> Cameras;  // plant i's close-up
    eng::Handle<eng::ParticleSystem> WaterParticle;      // the spray

    static constexpr float kFillRate = 0.15f;
    static constexpr float kStartSeconds = 2.0f;
    static constexpr int kPlants = 3;

    PlantWatering() : HoldToFill(kFillRate) {}

    // The spray starts with the filling (not on a press that does not fill).
    void PlantBtnDown();
    void PlantBtnUp() { release(); }
    // nextTask after `wait` seconds of game time.
    void nexttaskWait(float wait) { startRoutine(later(wait, &PlantWatering::nextTask)); }
    // The slider and the button on show for the current plant.
    void nextTask();
    // Plant `taskIndex` done: its camera off, the way to the next one, its line.
    void PlantNextTask();
    void plantevent() { PlantEvent(); }

    // Every plant watered.
    bool finished() const { return finished_; }

    void start() override { nexttaskWait(kStartSeconds); }

    static void reflect(eng::Reflect<PlantWatering>& r) {
        r.field("Animation", &PlantWatering::Animation)
            .field("Dialogue", &PlantWatering::Dialogue)
            .field("taskIndex", &PlantWatering::taskIndex)
            .range(0, kPlants - 1)
            .field("Slider", &PlantWatering::Slider);
        reflectHold(r);
        r.hook("PlantEvent", &PlantWatering::PlantEvent)
            .field("Triggers", &PlantWatering::Triggers)
            .field("Trails", &PlantWatering::Trails)
            .field("Cameras", &PlantWatering::Cameras)
            .field("WaterParticle", &PlantWatering::WaterParticle)
            .state("finished", [](const PlantWatering& p) { return p.finished_; })
            .op("PlantBtnDown", &PlantWatering::PlantBtnDown)
            .op("PlantBtnUp", &PlantWatering::PlantBtnUp)
            .op<float>("nexttaskWait", &PlantWatering::nexttaskWait)
            .op("nextTask", &PlantWatering::nextTask)
            .op("PlantNextTask", &PlantWatering::PlantNextTask)
            .op("plantevent", &PlantWatering::plantevent);
    }

protected:
    eng::Slider* progressSlider() const override { return Slider.get(); }
    const std::string* animationBool() const override { return &Animation; }
    void onRelease() override { spray(false); }
    void completed() override;

private:
    void spray(bool on);
    // Control back to the kid from plant i's close-up.
    void leaveCamera(int i);

    bool finished_ = false;
};

} // namespace game
