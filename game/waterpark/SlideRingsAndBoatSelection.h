#pragma once
// The water park shop: arrows glide the showroom camera from one ring or boat to the
// next, each has a price, a bought one is owned for good ("Rings" + index), and an
// owned one on display becomes the stored choice ("CurrentBoatAndRings") that the
// slide's tube shows. Buying pays from the cash; too little cash shows a notice.
// Select lights the confetti and runs the two select hooks. Each start returns the
// stored choice to model 0.
#include <vector>

#include "engine/core/Hook.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/movement/cameraMove.h"

namespace game {

class SlideRingsAndBoatSelection : public eng::Component {
public:
    std::vector<eng::Handle<eng::SceneObject>> RingsAndBoat;
    eng::Handle<eng::Text> Price;
    std::vector<int> prices;
    eng::Handle<eng::Image> lockImg;
    eng::Handle<eng::Button> buyBtn, SelectBtn;
    eng::Handle<eng::SceneObject> Left, Right; // each carries a Button
    eng::Handle<eng::SceneObject> PricePnl, AlertPanel;
    eng::Hook SelectEvent, WaitEvent;
    int chIndex = 0; // run time: the model on display
    eng::Handle<cameraMove> cameraView;
    std::vector<eng::Handle<eng::SceneObject>> Views;
    std::vector<eng::Handle<eng::SceneObject>> Confetti;
    float eventtime = 0;

    static constexpr float kConfettiSeconds = 1.5f;
    static constexpr float kAlertSeconds = 1.0f;
    static constexpr float kSelectSeconds = 1.0f;

    void Next();
    void Previous();
    void Buy();
    void Selected();
    void confettifalse(); // puts out the confetti lit last

    static bool owned(int index);

    void start() override;
    void onEnable() override;

    template <class T> static void reflectShop(eng::Reflect<T>& r) {
        r.field("RingsAndBoat", &T::RingsAndBoat)
            .field("Price", &T::Price)
            .field("prices", &T::prices)
            .field("lockImg", &T::lockImg)
            .field("buyBtn", &T::buyBtn)
            .field("SelectBtn", &T::SelectBtn)
            .field("Left", &T::Left)
            .field("Right", &T::Right)
            .field("PricePnl", &T::PricePnl)
            .field("AlertPanel", &T::AlertPanel)
            .hook("SelectEvent", &T::SelectEvent)
            .hook("WaitEvent", &T::WaitEvent)
            .field("chIndex", &T::chIndex)
            .field("cameraView", &T::cameraView)
            .field("Views", &T::Views)
            .field("Confetti", &T::Confetti)
            .field("eventtime", &T::eventtime)
            .op("Next", &T::Next)
            .op("Previous", &T::Previous)
            .op("Buy", &T::Buy)
            .op("Selected", &T::Selected)
            .op("confettifalse", &T::confettifalse);
    }
    static void reflect(eng::Reflect<SlideRingsAndBoatSelection>& r) { reflectShop(r); }

private:
    int last() const { return static_cast<int>(RingsAndBoat.size()) - 1; }
    // The lock, price panel, Buy and Select for the model on display; an owned one
    // becomes the stored choice.
    void showOwnership();
    void showPrice();
    void showView();
    void showArrows();
    void showEarnings();
    void lightConfetti();
    eng::Routine confettiOut(int index);
    eng::Routine ShowAlertPanel();
    eng::Routine select();
    int litConfetti_ = -1;
};

} // namespace game
