/*
 * Stores one integer per animal in the engine's preferences, under that animal's own key.
 */
#include "game/animals/AnimalPrefManager.h"

#include "engine/core/Prefs.h"

namespace game {

using eng::Prefs;

// In each pair the overload without an argument reads and the other writes; both must use one key.
int AnimalPrefManager::DogPref() { return Prefs::getInt(keys::Dog, 0); }
void AnimalPrefManager::DogPref(int v) { Prefs::setInt(keys::Dog, v); }
int AnimalPrefManager::CatPref() { return Prefs::getInt(keys::Cat, 0); }
void AnimalPrefManager::CatPref(int v) { Prefs::setInt(keys::Cat, v); }
int AnimalPrefManager::PandaPref() { return Prefs::getInt(keys::Panda, 0); }
void AnimalPrefManager::PandaPref(int v) { Prefs::setInt(keys::Panda, v); }
int AnimalPrefManager::HorsePref() { return Prefs::getInt(keys::Horse, 0); }
void AnimalPrefManager::HorsePref(int v) { Prefs::setInt(keys::Horse, v); }

} // namespace game
