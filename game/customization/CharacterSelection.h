#pragma once
// The character screen: a carousel of the playable kids stepped with two arrows. Kid 0
// is free; the others are bought once with cash and then stay owned. The kid on show,
// when owned, is stored as the current character, which the gameplay scene wears;
// every visit starts at kid 0. Play leads on to the level selection (the first time
// to the introduction instead), Back to the main menu.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class CharacterSelection : public eng::Component {
public:
    static constexpr float kAlertSeconds = 1.0f;  // the short-of-cash notice
    static constexpr float kRewardSeconds = 2.0f; // from the more-cash press to the payment
    static constexpr int kMoreCashAmount = 20;

    std::vector<eng::Handle<eng::SceneObject>> characters; // carousel order; 0 is free
    eng::Handle<eng::Text> Cash;                           // the balance
    eng::Handle<eng::Text> Price;                          // the price of the kid on show
    std::vector<int> prices;                               // by the index of `characters`
    eng::Handle<eng::Image> lockImg;                       // on while the kid is not owned
    eng::Handle<eng::Button> buyBtn;                       // shown only for kids not owned
    eng::Handle<eng::Button> PlayBtn;                      // pressable only on an owned kid
    eng::Handle<eng::Button> MoreCahBtn;
    eng::Handle<eng::SceneObject> Left, Right; // the arrows
    eng::Handle<eng::SceneObject> PricePnl;
    eng::Handle<eng::SceneObject> loading; // shown while the main menu loads
    eng::Handle<eng::SceneObject> AlertPanel;
    int chIndex = 0; // the kid on show

    void start() override;

    // The arrows. The carousel ends at the last kid that has both a model and a price;
    // a step past either end does nothing.
    void Next();
    void Previous();
    // Buys the kid on show when the balance covers the price (equal is enough), else
    // shows the notice for a second. An owned kid is never charged again.
    void Buy();
    // 20 more cash two seconds after the press.
    void MoreCash();
    // On to the level selection, or the first time ever to the introduction. While a
    // scene load of this screen is under way, Play and Back do nothing.
    void Play();
    void BackLevel();

    // The index past which the arrows stop: the last kid with a price, or -1.
    int lastIndex() const;

    static void reflect(eng::Reflect<CharacterSelection>& r) {
        r.field("characters", &CharacterSelection::characters)
            .field("Cash", &CharacterSelection::Cash)
            .field("Price", &CharacterSelection::Price)
            .field("prices", &CharacterSelection::prices)
            .field("lockImg", &CharacterSelection::lockImg)
            .field("buyBtn", &CharacterSelection::buyBtn)
            .field("PlayBtn", &CharacterSelection::PlayBtn)
            .field("MoreCahBtn", &CharacterSelection::MoreCahBtn)
            .field("Left", &CharacterSelection::Left)
            .field("Right", &CharacterSelection::Right)
            .field("PricePnl", &CharacterSelection::PricePnl)
            .field("loading", &CharacterSelection::loading)
            .field("AlertPanel", &CharacterSelection::AlertPanel)
            .field("chIndex", &CharacterSelection::chIndex)
            .op("Next", &CharacterSelection::Next)
            .op("Previous", &CharacterSelection::Previous)
            .op("Buy", &CharacterSelection::Buy)
            .op("MoreCash", &CharacterSelection::MoreCash)
            .op("Play", &CharacterSelection::Play)
            .op("BackLevel", &CharacterSelection::BackLevel);
    }

private:
    // Kid 0 counts as owned whatever its key holds.
    bool owned(int index) const;
    // Moves the carousel from the kid on show to `index`.
    void showCharacter(int index);
    void showPrice();
    void showCash();
    eng::Routine giveReward(int c);
    eng::Routine ShowAlertPanel();
    eng::Routine loadScene(std::string sceneName);

    bool loadStarted_ = false;
};

} // namespace game
