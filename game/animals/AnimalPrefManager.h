#pragma once
// The animals' stored values, one per animal ("dog", "cat", "panda", "horse"), read
// with 0 for a value never written. Kept with the rest of the saved state; no screen
// of the game reads or writes them yet.
#include "engine/core/Registry.h"

namespace game {

class AnimalPrefManager : public eng::Component {
public:
    static int DogPref();
    static void DogPref(int v);
    static int CatPref();
    static void CatPref(int v);
    static int PandaPref();
    static void PandaPref(int v);
    static int HorsePref();
    static void HorsePref(int v);

    static void reflect(eng::Reflect<AnimalPrefManager>&) {}
};

namespace keys {
inline constexpr const char* Dog = "dog";
inline constexpr const char* Cat = "cat";
inline constexpr const char* Panda = "panda";
inline constexpr const char* Horse = "horse";
} // namespace keys

} // namespace game
