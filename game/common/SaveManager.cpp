/*
 * Reads and writes progress straight through eng::Prefs and caches nothing, so a value changed
 * elsewhere under the same key shows up on the next read.
 */
#include "game/common/SaveManager.h"

#include "engine/core/Prefs.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

int SaveManager::Activity() const { return eng::Prefs::getInt(keys::CurrentLevel, 0); }
void SaveManager::Activity(int v) { eng::Prefs::setInt(keys::CurrentLevel, v); }
int SaveManager::Cash() const { return eng::Prefs::getInt(keys::Cash, 0); }
// Unlike the Activity setter, which replaces the value, this adds: with 100 stored, Cash(50)
// leaves 150.
void SaveManager::Cash(int amount) {
    eng::Prefs::setInt(keys::Cash, cashAfter(eng::Prefs::getInt(keys::Cash, 0), amount));
}

} // namespace game
