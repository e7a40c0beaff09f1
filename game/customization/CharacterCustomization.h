#pragma once
// The dressing screen of the main menu: four rows of outfit items on the menu kid
// (hair, glasses, eyes, diapers; one tab each), browsed one item at a time, bought
// once with cash and worn from then on. When the menu opens it dresses the kid in
// what the store says it wears.
//
// The menu holds one dressing stage per kid and the screen's buttons call both; a
// stage that is not on show ignores them, so only the kid the player sees is dressed
// and only one purchase is paid.
#include <array>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customization/OutfitRows.h"

namespace game {

class CharacterCustomization : public eng::Component {
public:
    static constexpr float kBackButtonDelay = 2.0f; // from opening to the close button
    static constexpr float kConfettiSeconds = 2.5f;
    static constexpr float kAlertSeconds = 2.0f;

    std::vector<eng::Handle<eng::SceneObject>> CustomizationPanel;        // one item panel per row
    ObjectRow Hairs, Glasses, Eyes, Diapers;                              // the items on the menu kid
    int HairIndex = 0, GlassesIndex = 0, EyesIndex = 0, DiapersIndex = 0; // last browsed
    int Panelndex = 0;                                                    // the tab on show
    eng::Handle<eng::SceneObject> MainMenuUI;                             // plays "MainMenu" / "MainMenuClose"
    eng::Handle<eng::SceneObject> CharacterCustomizationUI;               // plays "CustomizationPanel" / "...Close"
    eng::Handle<eng::SceneObject> BackButton;
    std::vector<int> HairPrize, GlassesPrize, EyesPrize, DiapersPrize; // by item index
    eng::Handle<eng::Text> Prize;                                      // the price of the item on show
    eng::Handle<eng::Text> Cash;
    eng::Handle<eng::SceneObject> PrizeImage; // the price tag
    eng::Handle<eng::SceneObject> Lock;       // over an item not owned
    eng::Handle<eng::Button> Buy;             // shown only for items not owned
    eng::Handle<eng::SceneObject> AlertPanel; // short of cash
    eng::Handle<eng::SceneObject> ConfettiParticle;

    void start() override { StartCheck(); }

    // Dresses the menu kid as stored. A row whose worn item counts (chosen, and in the
    // row) shows that item alone; otherwise hair, eyes and diapers show item 0 and the
    // glasses row takes item 0 off.
    void StartCheck();

    // Opens the screen on the tab last used, with the balance as it is now.
    void Open_Customization();
    // Back to the main menu. Each row the player touched on this visit shows the item
    // last browsed when it is owned, else item 0, alone; untouched rows keep what the
    // kid wears.
    void Close_Customization();
    // The tab `Selected`, with the lock, price tag, price and Buy of its last browsed item.
    void Active_Selected_Customization_Panel(int Selected);
    // Puts item `Selected` of the row on the kid; an owned one is worn from now on. An
    // index with no item or no price does nothing.
    void Active_Selected_Hair(int Selected) { browse(kHairRow, Selected); }
    void Active_Selected_Glasses(int Selected) { browse(kGlassesRow, Selected); }
    void Active_Selected_Eye(int Selected) { browse(kEyesRow, Selected); }
    void Active_Selected_Diapers(int Selected) { browse(kDiapersRow, Selected); }
    // Wears the item on show of the current tab, bought or not.
    void SelectThings();
    // Buys the item on show of the current tab when the balance is above its price
    // (equal is not enough); an owned item is not sold again.
    void BuyThings();
    void BackButtonActiveFalseTrue() {
        if (onShow()) eng::setActive(BackButton, true);
    }

    static void reflect(eng::Reflect<CharacterCustomization>& r) {
        using C = CharacterCustomization;
        r.field("CustomizationPanel", &C::CustomizationPanel)
            .field("Hairs", &C::Hairs)
            .field("Glasses", &C::Glasses)
            .field("Eyes", &C::Eyes)
            .field("Diapers", &C::Diapers)
            .field("HairIndex", &C::HairIndex)
            .field("GlassesIndex", &C::GlassesIndex)
            .field("EyesIndex", &C::EyesIndex)
            .field("DiapersIndex", &C::DiapersIndex)
            .field("Panelndex", &C::Panelndex)
            .field("MainMenuUI", &C::MainMenuUI)
            .field("CharacterCustomizationUI", &C::CharacterCustomizationUI)
            .field("BackButton", &C::BackButton)
            .field("HairPrize", &C::HairPrize)
            .field("GlassesPrize", &C::GlassesPrize)
            .field("EyesPrize", &C::EyesPrize)
            .field("DiapersPrize", &C::DiapersPrize)
            .field("Prize", &C::Prize)
            .field("Cash", &C::Cash)
            .field("PrizeImage", &C::PrizeImage)
            .field("Lock", &C::Lock)
            .field("Buy", &C::Buy)
            .field("AlertPanel", &C::AlertPanel)
            .field("ConfettiParticle", &C::ConfettiParticle)
            .op("StartCheck", &C::StartCheck)
            .op("Open_Customization", &C::Open_Customization)
            .op("Close_Customization", &C::Close_Customization)
            .op<int>("Active_Selected_Customization_Panel", &C::Active_Selected_Customization_Panel)
            .op<int>("Active_Selected_Hair", &C::Active_Selected_Hair)
            .op<int>("Active_Selected_Glasses", &C::Active_Selected_Glasses)
            .op<int>("Active_Selected_Eye", &C::Active_Selected_Eye)
            .op<int>("Active_Selected_Diapers", &C::Active_Selected_Diapers)
            .op("SelectThings", &C::SelectThings)
            .op("BuyThings", &C::BuyThings)
            .op("BackButtonActiveFalseTrue", &C::BackButtonActiveFalseTrue);
    }

private:
    const ObjectRow& items(int row) const;
    const std::vector<int>& prices(int row) const;
    int& browseIndex(int row);
    // The row's item `i` has both an object and a price.
    bool sellable(int row, int i) const;
    void browse(int row, int Selected);
    // Lock, price tag and Buy for an item owned or not.
    void showOwnership(bool owned);
    void showPrice(int row, int i);
    void showCash();
    // The screen only answers on the stage on show.
    bool onShow() const { return isActiveAndEnabled(); }
    eng::Routine backButtonAfter(float seconds);
    eng::Routine Particle();
    eng::Routine NotEnoughCash();

    std::array<bool, kOutfitRows> touched_{}; // rows browsed, chosen or bought on this visit
};

} // namespace game
