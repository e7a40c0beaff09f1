/*
 * Runs a screen that steps through characters one at a time, sells the locked ones and starts
 * play. chIndex is the character on show; Next and Previous move it through showCharacter, which
 * sets the lock, price panel and buttons from the stored ownership flag. An owned character
 * becomes the stored one as soon as it is shown, and a locked one does so when bought. Play and
 * BackLevel share one flag, so only the first of them to start a load takes effect.
 */
#include "game/customization/CharacterSelection.h"

#include <algorithm>

#include "engine/core/Prefs.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/customization/OutfitRows.h"
#include "game/flow/SceneLoading.h"

namespace game {

namespace {

void setImage(eng::Image* image, bool on) {
    if (image) image->setEnabled(on);
}
void showButton(eng::Button* button, bool on) {
    if (button) setShown(&button->object(), on);
}
void setPressable(eng::Button* button, bool on) {
    if (button) button->interactable = on;
}

} // namespace

// Only characters that also have a price count: 4 characters and 3 prices give 2. The cast comes
// before the subtraction, so empty lists give -1 instead of wrapping around, and Next then refuses
// to move.
int CharacterSelection::lastIndex() const { return static_cast<int>(std::min(characters.size(), prices.size())) - 1; }

// Index 0 is free and needs no stored flag; the others count as owned when their flag is 1.
bool CharacterSelection::owned(int index) const {
    return index == 0 || eng::Prefs::getInt(familyKey(keys::Car, index), 0) == 1;
}

void CharacterSelection::start() {
    chIndex = 0;
    for (const auto& c : characters) eng::setActive(c, false);
    setShown(entryOf(characters, 0), true);
    eng::setActive(Left, false);
    setImage(lockImg.get(), false);
    eng::setActive(PricePnl, false);
    showButton(buyBtn.get(), false);
    showCash();
    // Each visit starts on the free kid, whatever was played last.
    PlayerPrefsManager::CharacterPref(0);
}

void CharacterSelection::showCharacter(int index) {
    // The old character must be hidden before chIndex changes, or its index is lost. Showing the
    // new one is left to Next and Previous.
    setShown(entryOf(characters, chIndex), false);
    chIndex = index;
    setImage(lockImg.get(), true);
    // Reads the flag directly instead of calling owned, so index 0 without a flag takes the locked
    // branch; Previous puts that right afterwards.
    if (eng::Prefs::getInt(familyKey(keys::Car, chIndex), 0) == 1) {
        eng::setActive(PricePnl, false);
        setPressable(PlayBtn.get(), true);
        showButton(buyBtn.get(), false);
        setImage(lockImg.get(), false);
        PlayerPrefsManager::CharacterPref(chIndex);
    } else {
        // Not owned: the stored character stays the last owned one on show.
        setPressable(PlayBtn.get(), false);
        eng::setActive(PricePnl, true);
        showButton(buyBtn.get(), true);
    }
}

void CharacterSelection::Next() {
    const int next = chIndex + 1;
    if (chIndex < 0 || next > lastIndex()) return;
    showCharacter(next);
    showPrice();
    eng::setActive(Right, true);
    eng::setActive(Left, true);
    setShown(entryOf(characters, chIndex), true);
    // With a last index of 2, stepping from 1 to 2 hides Right, and Previous brings it back.
    if (chIndex == lastIndex()) eng::setActive(Right, false);
}

void CharacterSelection::Previous() {
    const int previous = chIndex - 1;
    if (previous < 0 || previous > lastIndex()) return;
    showCharacter(previous);
    setShown(entryOf(characters, chIndex), true);
    showPrice();
    eng::setActive(Left, true);
    eng::setActive(Right, true);
    // The free character has nothing to buy, so this undoes the locked look showCharacter may have
    // given it and stores it as the current one. It has to run after showCharacter and showPrice.
    if (chIndex == 0) {
        eng::setActive(PricePnl, false);
        setImage(lockImg.get(), false);
        eng::setActive(Left, false);
        showButton(buyBtn.get(), false);
        setPressable(PlayBtn.get(), true);
        PlayerPrefsManager::CharacterPref(0);
    }
}

void CharacterSelection::Buy() {
    if (chIndex < 0 || chIndex > lastIndex() || owned(chIndex)) return;
    const int price = prices[static_cast<size_t>(chIndex)];
    const int cash = PlayerPrefsManager::CashPref();
    // A balance equal to the price is enough: 100 buys an item priced 100, and 99 raises the
    // alert.
    if (cash < price) {
        startRoutine(ShowAlertPanel());
        return;
    }
    setPressable(PlayBtn.get(), true);
    eng::setActive(PricePnl, false);
    showButton(buyBtn.get(), false);
    setImage(lockImg.get(), false);
    PlayerPrefsManager::SpendCash(price);
    PlayerPrefsManager::CharacterPref(chIndex);
    // This flag is what owned and showCharacter read later, so the purchase holds on the next
    // visit.
    eng::Prefs::setInt(familyKey(keys::Car, chIndex), 1);
    showCash();
}

void CharacterSelection::MoreCash() { startRoutine(giveReward(kMoreCashAmount)); }

void CharacterSelection::Play() {
    if (loadStarted_) return;
    eng::Runtime* rt = eng::Runtime::current();
    // Tested before loadStarted_ is set, so a press without a runtime does not block later ones.
    if (!rt) return;
    loadStarted_ = true;
    // The first Play goes to TimeLineScene and stores 1; later ones find that value and go to
    // LevelSelection.
    if (eng::Prefs::getInt(keys::TimeLineSceneValue, 0) != 0) {
        rt->loadScene("LevelSelection");
    } else {
        rt->loadScene("TimeLineScene");
        eng::Prefs::setInt(keys::TimeLineSceneValue, 1);
    }
}

void CharacterSelection::BackLevel() {
    if (loadStarted_) return;
    loadStarted_ = true;
    // This is the class's own routine, which shows the loading overlay, unlike the runtime's
    // loadScene used by Play.
    startRoutine(loadScene("MainMenu"));
}

void CharacterSelection::showPrice() {
    if (eng::Text* t = Price.get())
        if (chIndex >= 0 && static_cast<size_t>(chIndex) < prices.size())
            t->text = std::to_string(prices[static_cast<size_t>(chIndex)]);
}

void CharacterSelection::showCash() {
    if (eng::Text* t = Cash.get()) t->text = std::to_string(PlayerPrefsManager::CashPref());
}

// The cash is added only after the wait, and the label is refreshed once the balance has changed.
eng::Routine CharacterSelection::giveReward(int c) {
    co_await eng::seconds(kRewardSeconds);
    PlayerPrefsManager::AddCash(c);
    showCash();
}

eng::Routine CharacterSelection::ShowAlertPanel() {
    eng::setActive(AlertPanel, true);
    co_await eng::seconds(kAlertSeconds);
    eng::setActive(AlertPanel, false);
}

// The name is held by value so the routine owns it for as long as it runs.
eng::Routine CharacterSelection::loadScene(std::string sceneName) {
    eng::setActive(loading, true);
    std::shared_ptr<eng::SceneLoad> load = startSceneLoad(sceneName);
    co_await eng::waitUntil(sceneLoadDone(load));
}

} // namespace game
