/*
 * Lists the container's children and switches on the one whose index is the stored level. Init's
 * order matters: the save manager decides where the level is read from, and the list must be
 * filled before a child is picked.
 */
#include "game/flow/ActivityManager.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

void ActivityManager::Init() {
    GetRefferences();
    GetActivites();
    NextActivity();
}

void ActivityManager::GetActivites() {
    // Reset even when there is no container, so a scale left by an earlier panel does not slow the
    // activity.
    eng::Time::setTimeScale(1);
    Activity.clear();
    eng::SceneObject* container = Activities.get();
    if (!container) return;
    for (size_t i = 0; i < container->childCount(); ++i) Activity.emplace_back(container->child(i));
}

void ActivityManager::NextActivity() {
    for (auto& a : Activity)
        if (a) a->setActive(false);
    // Without a save manager the stored level is read directly, as it would be.
    int current = saveManager ? saveManager->Activity() : PlayerPrefsManager::ActivityPref();
    // With 5 children, a stored level of 5 leaves them all off.
    if (current < 0 || current >= static_cast<int>(Activity.size())) return;
    if (eng::SceneObject* a = Activity[static_cast<size_t>(current)].get()) a->setActive(true);
}

void ActivityManager::NexActivityUnlock() {
    int current = saveManager ? saveManager->Activity() : PlayerPrefsManager::ActivityPref();
    // The saturating add keeps the largest int from overflowing. Only the store changes; the live
    // activity stays on until NextActivity runs again.
    int next = saturatingAdd(current, 1);
    if (saveManager)
        saveManager->Activity(next);
    else
        PlayerPrefsManager::ActivityPref(next);
}

void ActivityManager::NexActivityUnlock(int i) {
    if (saveManager)
        saveManager->Activity(i);
    else
        PlayerPrefsManager::ActivityPref(i);
}

} // namespace game
