/*
 * Drives the dressing screen: browsing, buying and wearing items in four rows, with one set of
 * code for all rows. Row numbers select the item list, the price list and the last browsed index,
 * and tab numbers below kOutfitRows are used as row numbers. Browsing records the index that
 * buying and selecting later act on, while ownership and the worn item are kept through the outfit
 * row helpers. The touched flags gather the rows used during a visit so that closing settles only
 * those.
 */
#include "game/customization/CharacterCustomization.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

namespace {

// A missing object or animator is skipped silently, so a screen without an animation still opens
// and closes.
void playOn(const eng::Handle<eng::SceneObject>& h, const char* state) {
    if (eng::SceneObject* o = h.get())
        if (eng::Animator* a = o->getComponent<eng::Animator>()) a->play(state);
}

} // namespace

// Hair is the default case, so any row number not listed also lands on hair. prices and
// browseIndex use the same mapping, and the three must stay in step.
const ObjectRow& CharacterCustomization::items(int row) const {
    switch (row) {
    case kGlassesRow: return Glasses;
    case kEyesRow: return Eyes;
    case kDiapersRow: return Diapers;
    default: return Hairs;
    }
}

const std::vector<int>& CharacterCustomization::prices(int row) const {
    switch (row) {
    case kGlassesRow: return GlassesPrize;
    case kEyesRow: return EyesPrize;
    case kDiapersRow: return DiapersPrize;
    default: return HairPrize;
    }
}

// Returns a reference so that browse can store the new index through it.
int& CharacterCustomization::browseIndex(int row) {
    switch (row) {
    case kGlassesRow: return GlassesIndex;
    case kEyesRow: return EyesIndex;
    case kDiapersRow: return DiapersIndex;
    default: return HairIndex;
    }
}

// With 5 items and 4 prices, index 4 has an object but no price and is refused. Callers rely on
// this check before indexing either list.
bool CharacterCustomization::sellable(int row, int i) const {
    return i >= 0 && static_cast<size_t>(i) < items(row).size() && static_cast<size_t>(i) < prices(row).size();
}

void CharacterCustomization::StartCheck() {
    for (int row = 0; row < kOutfitRows; ++row) {
        const ObjectRow& list = items(row);
        // An empty result means no stored item fits this row's list, and the defaults below apply.
        if (std::optional<int> p = restoredItem(row, list.size())) {
            showAlone(list, static_cast<size_t>(*p));
            continue;
        }
        // Nothing chosen yet: the kid has hair, eyes and diapers but no glasses.
        setShown(entryOf(list, 0), row != kGlassesRow);
    }
}

void CharacterCustomization::Open_Customization() {
    if (!onShow()) return;
    playOn(MainMenuUI, "MainMenuClose");
    eng::setActive(CharacterCustomizationUI, true);
    playOn(CharacterCustomizationUI, "CustomizationPanel");
    // Closing hid every tab; the one last used comes back with the screen.
    setShown(entryOf(CustomizationPanel, Panelndex), true);
    showCash();
    // The close button appears only after the delay, and BackButtonActiveFalseTrue checks again
    // that this stage is still on show.
    startRoutine(backButtonAfter(kBackButtonDelay));
}

void CharacterCustomization::Close_Customization() {
    if (!onShow()) return;
    playOn(MainMenuUI, "MainMenu");
    eng::setActive(BackButton, false);
    playOn(CharacterCustomizationUI, "CustomizationPanelClose");
    for (const auto& panel : CustomizationPanel) eng::setActive(panel, false);
    // Treating the item as owned is just the way to hide the lock, price tag and Buy.
    showOwnership(true);
    for (int row = 0; row < kOutfitRows; ++row) {
        if (!touched_[static_cast<size_t>(row)]) continue;
        const int i = browseIndex(row);
        // An item only looked at goes back to item 0, even when another is worn.
        showAlone(items(row), itemBought(row, i) ? static_cast<size_t>(i) : 0);
    }
    // Cleared so the next visit starts with no row marked and leaves unused rows alone.
    touched_ = {};
}

void CharacterCustomization::Active_Selected_Customization_Panel(int Selected) {
    if (!onShow() || Selected < 0 || static_cast<size_t>(Selected) >= CustomizationPanel.size()) return;
    // The old tab is hidden before the new one is shown, so choosing the tab already open leaves
    // it visible.
    setShown(entryOf(CustomizationPanel, Panelndex), false);
    setShown(entryOf(CustomizationPanel, Selected), true);
    Panelndex = Selected;
    // The price and Buy on show belong to the new tab's item, not the last tab's.
    if (Selected >= kOutfitRows) return;
    const int i = browseIndex(Selected);
    showOwnership(itemBought(Selected, i));
    showPrice(Selected, i);
}

void CharacterCustomization::browse(int row, int Selected) {
    if (!onShow() || !sellable(row, Selected)) return;
    const ObjectRow& list = items(row);
    for (const auto& item : list) eng::setActive(item, false);
    // Stored for items not owned as well, because BuyThings and SelectThings find their item
    // through this index.
    browseIndex(row) = Selected;
    touched_[static_cast<size_t>(row)] = true;
    const bool owned = itemBought(row, Selected);
    if (owned) wearItem(row, Selected);
    showOwnership(owned);
    showPrice(row, Selected);
    setShown(entryOf(list, Selected), true);
}

void CharacterCustomization::SelectThings() {
    if (!onShow() || Panelndex < 0 || Panelndex >= kOutfitRows) return;
    wearItem(Panelndex, browseIndex(Panelndex));
    touched_[static_cast<size_t>(Panelndex)] = true;
    if (Panelndex == kDiapersRow) eng::Log::info("Diapers");
}

void CharacterCustomization::BuyThings() {
    if (!onShow() || Panelndex < 0 || Panelndex >= kOutfitRows) return;
    const int row = Panelndex;
    const int i = browseIndex(row);
    // Refusing an owned item here keeps a repeated press from charging twice.
    if (!sellable(row, i) || itemBought(row, i)) return;
    const int price = prices(row)[static_cast<size_t>(i)];
    const int cash = PlayerPrefsManager::CashPref();
    // With a price of 100, a balance of 100 raises the alert and 101 buys. An item priced 0 still
    // needs a balance of at least 1.
    if (cash <= price) {
        startRoutine(NotEnoughCash());
        return;
    }
    markBought(row, i);
    wearItem(row, i);
    touched_[static_cast<size_t>(row)] = true;
    showOwnership(true);
    PlayerPrefsManager::SpendCash(price);
    // Comes after SpendCash because showCash reads the stored balance again.
    showCash();
    startRoutine(Particle());
}

void CharacterCustomization::showOwnership(bool owned) {
    eng::setActive(Lock, !owned);
    eng::setActive(PrizeImage, !owned);
    if (eng::Button* b = Buy.get()) setShown(&b->object(), !owned);
}

void CharacterCustomization::showCash() {
    if (eng::Text* t = Cash.get()) t->text = std::to_string(PlayerPrefsManager::CashPref());
}

// Without a valid price the text keeps what it showed before.
void CharacterCustomization::showPrice(int row, int i) {
    if (eng::Text* t = Prize.get())
        if (sellable(row, i)) t->text = std::to_string(prices(row)[static_cast<size_t>(i)]);
}

eng::Routine CharacterCustomization::backButtonAfter(float seconds) {
    co_await eng::seconds(seconds);
    BackButtonActiveFalseTrue();
}

eng::Routine CharacterCustomization::Particle() {
    eng::setActive(ConfettiParticle, true);
    co_await eng::seconds(kConfettiSeconds);
    eng::setActive(ConfettiParticle, false);
}

eng::Routine CharacterCustomization::NotEnoughCash() {
    eng::setActive(AlertPanel, true);
    co_await eng::seconds(kAlertSeconds);
    eng::setActive(AlertPanel, false);
}

} // namespace game
