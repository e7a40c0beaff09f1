/*
 * Maps the shared settings onto integer entries in eng::Prefs and holds the arithmetic for the
 * cash balance. Nothing is cached here, so each getter asks Prefs again. AddCash and
 * AddCashAndUnlock go through cashAfter, which limits the result; SpendCash instead refuses a
 * price the balance can't cover.
 */
#include "game/common/PlayerPrefsManager.h"

#include <algorithm>

#include "engine/core/Prefs.h"

namespace game {

using eng::Prefs;

std::string familyKey(const std::string& prefix, int index) { return prefix + std::to_string(index); }

int32_t saturatingAdd(int32_t a, int32_t b) {
    // Summed in 64 bits because signed 32-bit overflow is undefined: 2147483647 + 1 gives
    // 2147483648 here and is then clamped back to 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t cashAfter(int32_t balance, int32_t amount) {
    if (amount >= 0) return saturatingAdd(balance, amount);
    // Without this return the max below would lift a debt: -50 with -20 taken out would become 0
    // instead of staying -50.
    if (balance <= 0) return balance;
    // Taking 500 from 300 gives -200, which is stored as 0.
    return std::max<int32_t>(0, balance + amount); // both sides of the sum are in range
}

int PlayerPrefsManager::ActivityPref() { return Prefs::getInt(keys::CurrentLevel, 0); }
void PlayerPrefsManager::ActivityPref(int v) { Prefs::setInt(keys::CurrentLevel, v); }
int PlayerPrefsManager::UnlockedActivityPref() { return Prefs::getInt(keys::UnlockedLevel, 0); }
void PlayerPrefsManager::UnlockedActivityPref(int v) { Prefs::setInt(keys::UnlockedLevel, v); }
int PlayerPrefsManager::EnvPref() { return Prefs::getInt(keys::CurrentEnv, 0); }
void PlayerPrefsManager::EnvPref(int v) { Prefs::setInt(keys::CurrentEnv, v); }
int PlayerPrefsManager::CharacterPref() { return Prefs::getInt(keys::CurrentCharacter, 0); }
void PlayerPrefsManager::CharacterPref(int v) { Prefs::setInt(keys::CurrentCharacter, v); }
int PlayerPrefsManager::BoatAndRings() { return Prefs::getInt(keys::CurrentBoatAndRings, 0); }
void PlayerPrefsManager::BoatAndRings(int v) { Prefs::setInt(keys::CurrentBoatAndRings, v); }
// The 500 is only the value read while nothing is stored; reading does not write it.
int PlayerPrefsManager::CashPref() { return Prefs::getInt(keys::Cash, 500); }
void PlayerPrefsManager::CashPref(int v) { Prefs::setInt(keys::Cash, v); }
int PlayerPrefsManager::OutFit() { return Prefs::getInt(keys::Outfit, 0); }
void PlayerPrefsManager::OutFit(int v) { Prefs::setInt(keys::Outfit, v); }
int PlayerPrefsManager::SoundPref() { return Prefs::getInt(keys::Sound, 0); }
void PlayerPrefsManager::SoundPref(int v) { Prefs::setInt(keys::Sound, v); }
int PlayerPrefsManager::EyesPref() { return Prefs::getInt(keys::Eyes, 0); }
void PlayerPrefsManager::EyesPref(int v) { Prefs::setInt(keys::Eyes, v); }
int PlayerPrefsManager::HairPref() { return Prefs::getInt(keys::Hair, 0); }
void PlayerPrefsManager::HairPref(int v) { Prefs::setInt(keys::Hair, v); }
int PlayerPrefsManager::GlassesPref() { return Prefs::getInt(keys::Glasses, 0); }
void PlayerPrefsManager::GlassesPref(int v) { Prefs::setInt(keys::Glasses, v); }
int PlayerPrefsManager::DiapersPref() { return Prefs::getInt(keys::Diapers, 0); }
void PlayerPrefsManager::DiapersPref(int v) { Prefs::setInt(keys::Diapers, v); }

int PlayerPrefsManager::AddCash(int amount) {
    const int v = cashAfter(CashPref(), amount);
    CashPref(v);
    return v;
}

bool PlayerPrefsManager::SpendCash(int price) {
    const int balance = CashPref();
    // A negative price would otherwise pass the balance test and pay cash in. A price equal to the
    // balance is accepted and leaves 0.
    if (price < 0 || balance < price) return false;
    CashPref(balance - price);
    return true;
}

int PlayerPrefsManager::AddCashAndUnlock(int amount, int unlocked) {
    const int v = cashAfter(CashPref(), amount);
    // The unlocked value is stored as given, without comparing it to the old one, so a caller
    // passing a lower number would lock activities again.
    Prefs::setInts({{keys::Cash, v}, {keys::UnlockedLevel, unlocked}});
    return v;
}

} // namespace game
