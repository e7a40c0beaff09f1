/*
 * Reads and writes the stored state of the four outfit rows and switches their objects on and off.
 * The worn item goes through PlayerPrefsManager, while the bought and chosen flags are integers
 * under a key made from the row's family name and the item index. wearItem stores both the item
 * and its chosen flag, and restoredItem accepts an item only when the two agree.
 */
#include "game/customization/OutfitRows.h"

#include "engine/core/Prefs.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

namespace {

struct RowKeys {
    const char* worn;
    const char* bought;
    const char* chosen;
};

// By panel index. The eyes row keeps the key names it had when it sold bow ties.
constexpr RowKeys kRows[kOutfitRows] = {
    {keys::Hair, keys::HairBought, keys::HairSelected},
    {keys::Glasses, keys::GlassesBought, keys::GlassSelected},
    {keys::Eyes, keys::BowTieBought, keys::BowtieSelected},
    {keys::Diapers, keys::DiapersBought, keys::DiapersSelected},
};

// Null for a row outside 0 to 3, which the flag functions take as "not set" or "nothing to write".
const RowKeys* rowKeys(int row) { return row >= 0 && row < kOutfitRows ? &kRows[row] : nullptr; }

} // namespace

int wornItem(int row) {
    switch (row) {
    case kHairRow: return PlayerPrefsManager::HairPref();
    case kGlassesRow: return PlayerPrefsManager::GlassesPref();
    case kEyesRow: return PlayerPrefsManager::EyesPref();
    case kDiapersRow: return PlayerPrefsManager::DiapersPref();
    default: return 0;
    }
}

void setWornItem(int row, int item) {
    switch (row) {
    case kHairRow: PlayerPrefsManager::HairPref(item); break;
    case kGlassesRow: PlayerPrefsManager::GlassesPref(item); break;
    case kEyesRow: PlayerPrefsManager::EyesPref(item); break;
    case kDiapersRow: PlayerPrefsManager::DiapersPref(item); break;
    default: break;
    }
}

bool itemBought(int row, int item) {
    const RowKeys* k = rowKeys(row);
    return k && eng::Prefs::getInt(familyKey(k->bought, item), 0) == 1;
}

void markBought(int row, int item) {
    if (const RowKeys* k = rowKeys(row)) eng::Prefs::setInt(familyKey(k->bought, item), 1);
}

bool itemChosen(int row, int item) {
    const RowKeys* k = rowKeys(row);
    return k && eng::Prefs::getInt(familyKey(k->chosen, item), 0) == 1;
}

// Flags of items worn earlier stay at 1; only the worn number says which one counts now.
void wearItem(int row, int item) {
    const RowKeys* k = rowKeys(row);
    if (!k) return;
    setWornItem(row, item);
    eng::Prefs::setInt(familyKey(k->chosen, item), 1);
}

// With worn item 2 and its flag set, a row of 5 gives 2 and a row of 2 gives nothing.
std::optional<int> restoredItem(int row, size_t rowSize) {
    const int p = wornItem(row);
    if (p < 0 || static_cast<size_t>(p) >= rowSize || !itemChosen(row, p)) return std::nullopt;
    return p;
}

void setShown(eng::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void showAlone(const ObjectRow& row, size_t item) {
    // Off first, so the row never holds two items at once.
    for (size_t i = 0; i < row.size(); ++i)
        if (i != item) eng::setActive(row[i], false);
    // An item past the end leaves the whole row off.
    if (item < row.size()) eng::setActive(row[item], true);
}

} // namespace game
