/*
 * Moves the chore from plant to plant as the slider fills. A press that starts filling turns the
 * spray on, and a release or a full slider turns it off. completed() then either advances
 * taskIndex or sets finished_, which from then on shuts out presses and keeps the controls from
 * being shown again.
 */
#include "game/activities/PlantWatering.h"

#include "game/flow/GameManager.h"

namespace game {

void PlantWatering::PlantBtnDown() {
    if (finished_) return;
    if (press()) spray(true);
}

void PlantWatering::nextTask() {
    if (!finished_) showControls();
}

void PlantWatering::spray(bool on) {
    eng::ParticleSystem* water = WaterParticle.get();
    if (!water) return;
    if (on) {
        water->object().setActive(true);
        water->Play();
    } else {
        water->Stop();
        water->object().setActive(false);
    }
}

void PlantWatering::leaveCamera(int i) {
    const eng::Handle<eng::SceneObject>* camera = entryAt(Cameras, i);
    if (GameManager* gm = GameManager::Instance.get()) gm->PlayerControlON(camera ? camera->get() : nullptr);
}

void PlantWatering::PlantNextTask() {
    leaveCamera(taskIndex);
    if (const auto* trigger = entryAt(Triggers, taskIndex)) eng::setActive(*trigger, true);
    if (const auto* trail = entryAt(Trails, taskIndex)) eng::setActive(*trail, true);
    spray(false);
    if (const std::string* line = entryAt(Dialogue, taskIndex)) say(*line);
}

void PlantWatering::completed() {
    if (taskIndex < kPlants - 1) {
        // Runs before the increment because it reads taskIndex for the camera, trigger, trail and
        // line: with plant 0 full it uses entry 0 of each list, and only then does taskIndex
        // become 1.
        PlantNextTask();
        ++taskIndex;
        fade();
        return;
    }
    finished_ = true;
    fade();
    PlantEvent();
    leaveCamera(taskIndex);
    spray(false);
}

} // namespace game
