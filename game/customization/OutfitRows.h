#pragma once
// The four outfit rows a kid wears (hair, glasses, eyes, diapers), by panel index, and
// what the store keeps for each: the worn item, a bought flag and a chosen flag per
// item. The dressing screen and the player in play read the same keys.
#include <optional>
#include <vector>

#include "engine/core/SceneObject.h"

namespace game {

enum OutfitRow : int { kHairRow = 0, kGlassesRow = 1, kEyesRow = 2, kDiapersRow = 3 };
inline constexpr int kOutfitRows = 4;

using ObjectRow = std::vector<eng::Handle<eng::SceneObject>>;

// The stored worn item of a row ("hairpref", "glassespref", "eyepref", "diaperpref").
int wornItem(int row);
void setWornItem(int row, int item);
// "Hair" + i, "Glasses" + i, "BowTie" + i, "Diapers" + i: 1 once item i is bought.
bool itemBought(int row, int item);
void markBought(int row, int item);
// "Hairselected" + i, "GlassSelected" + i, "BowtieSelected" + i, "DiapersSelected" + i:
// 1 once item i has been worn.
bool itemChosen(int row, int item);
// Wears `item`: the worn item of the row and its chosen flag.
void wearItem(int row, int item);

// The stored worn item when it counts: its chosen flag is 1 and it is inside a row of
// `rowSize` items. Anything else means nothing has been chosen yet.
std::optional<int> restoredItem(int row, size_t rowSize);

// Item `item` on, every other item of the row off; missing objects are passed by.
void showAlone(const ObjectRow& row, size_t item);
// One object on or off, by pointer (an entry of a list, a button's own object); a
// missing one is passed by. References use eng::setActive.
void setShown(eng::SceneObject* o, bool on);
// Entry i of a list of handles, or null when i is outside it.
template <class T> T* entryOf(const std::vector<eng::Handle<T>>& list, long long i) {
    return i >= 0 && i < static_cast<long long>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

} // namespace game
