#pragma once
// Typed access to the stored values several screens share. Every read passes the
// default the game expects for a fresh install; writes store the value as given.
#include <cstdint>
#include <string>

#include "engine/core/Registry.h"

namespace game {

// Keys of a family are the prefix followed by the decimal index: ("Hair", 3) -> "Hair3".
std::string familyKey(const std::string& prefix, int index);

// A stored int plus `b`, stopped at the ends of the int range instead of overflowing
// (a level counter at the top stays there).
int32_t saturatingAdd(int32_t a, int32_t b);

// The cash balance after `amount` is paid in (a win, a reward, a pickup) or, when it is
// negative, taken out: paying in stops at the top of the int range, taking out never
// goes below 0 (a balance already below 0, left by an old save, is not taken further).
int32_t cashAfter(int32_t balance, int32_t amount);

class PlayerPrefsManager : public eng::Component {
public:
    // "CurrentLevel": the activity to play, 0..9.
    static int ActivityPref();
    static void ActivityPref(int v);
    // "UnlockedLevel": the highest unlocked activity.
    static int UnlockedActivityPref();
    static void UnlockedActivityPref(int v);
    // "CurrentEnv": reserved.
    static int EnvPref();
    static void EnvPref(int v);
    // "CurrentCharacter": 0 boy, 1 girl (or the character list's own index).
    static int CharacterPref();
    static void CharacterPref(int v);
    // "CurrentBoatAndRings": the chosen slide ring or boat.
    static int BoatAndRings();
    static void BoatAndRings(int v);
    // "Cash": the balance; a fresh install starts with 500.
    static int CashPref();
    static void CashPref(int v);
    // "outfit": reserved.
    static int OutFit();
    static void OutFit(int v);
    // "soundpref": 0 music on, 1 muted.
    static int SoundPref();
    static void SoundPref(int v);
    // "eyepref", "hairpref", "glassespref", "diaperpref": the worn item of each category.
    static int EyesPref();
    static void EyesPref(int v);
    static int HairPref();
    static void HairPref(int v);
    static int GlassesPref();
    static void GlassesPref(int v);
    static int DiapersPref();
    static void DiapersPref(int v);

    // Adds to the balance as read through CashPref (so a fresh install's first +1000
    // stores 1500), as cashAfter says. Returns the new balance.
    static int AddCash(int amount);
    // Pays `price` out of the balance when the balance covers it and returns true;
    // otherwise (or for a price below 0) changes nothing and returns false.
    static bool SpendCash(int price);
    // As AddCash, and "UnlockedLevel" set to `unlocked`, both in one write.
    static int AddCashAndUnlock(int amount, int unlocked);

    static void reflect(eng::Reflect<PlayerPrefsManager>&) {}
};

namespace keys {
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* UnlockedLevel = "UnlockedLevel";
inline constexpr const char* CurrentEnv = "CurrentEnv";
inline constexpr const char* CurrentCharacter = "CurrentCharacter";
inline constexpr const char* CurrentBoatAndRings = "CurrentBoatAndRings";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* Outfit = "outfit";
inline constexpr const char* Sound = "soundpref";
inline constexpr const char* Eyes = "eyepref";
inline constexpr const char* Hair = "hairpref";
inline constexpr const char* Glasses = "glassespref";
inline constexpr const char* Diapers = "diaperpref";
inline constexpr const char* TimeLineSceneValue = "TimeLineSceneValue";
inline constexpr const char* FirstTime = "FirstTime";
inline constexpr const char* Removeads = "Removeads";
// Families: prefix + index.
inline constexpr const char* HairBought = "Hair";
inline constexpr const char* GlassesBought = "Glasses";
inline constexpr const char* BowTieBought = "BowTie";
inline constexpr const char* DiapersBought = "Diapers";
inline constexpr const char* HairSelected = "Hairselected";
inline constexpr const char* GlassSelected = "GlassSelected";
inline constexpr const char* BowtieSelected = "BowtieSelected";
inline constexpr const char* DiapersSelected = "DiapersSelected";
inline constexpr const char* Rings = "Rings";
inline constexpr const char* Car = "car";
} // namespace keys

} // namespace game
