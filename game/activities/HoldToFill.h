#pragma once
// What the home's hold-to-fill chores share (office work, watering the plants, the
// workout): the player holds the chore's own HOLD button while the kid plays a looping
// animation, and a progress slider fills at the chore's rate of game time. Full, the
// step is done: the slider and the button go (until the chore shows them for its next
// step) and the chore's own completion runs.
//
// Press: the kid's bool for this step on; filling starts unless the progress is past
// full. Release: the bool off, filling stops, the progress stays where it is.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace eng {
class Animator;
}

namespace game {

class HoldToFill : public eng::Component {
public:
    eng::Handle<eng::Button> ActionBtn; // the chore's HOLD button
    bool SliderStatus = false;          // filling
    float SliderValue = 0;              // progress, 0 to 1

    float fillRate() const { return rate_; }

    void update() override;

protected:
    explicit HoldToFill(float rate) : rate_(rate) {}

    // The press and release of the chore's button. press() says whether filling started.
    bool press();
    void release();
    // The slider and the button on show for the next step.
    void showControls();

    // The chore's slider, the kid's bool of the current step (nullptr: none), what its
    // release also does, and what it does once a step is full.
    virtual eng::Slider* progressSlider() const = 0;
    virtual const std::string* animationBool() const = 0;
    virtual void onRelease() {}
    virtual void completed() = 0;

    // One of the chore's delayed calls: `op` after `seconds` of game time. It is the
    // chore's own routine, so it stops with the chore's object.
    template <class T> eng::Routine later(float seconds, void (T::*op)()) {
        co_await eng::seconds(seconds);
        (static_cast<T*>(this)->*op)();
    }

    // The gameplay manager's fade, run on the manager so it plays out whatever happens
    // to the chore.
    static void fade();
    // A line in the dialogue box.
    static void say(const std::string& line);

    template <class T> static void reflectHold(eng::Reflect<T>& r) {
        r.field("ActionBtn", &T::ActionBtn)
            .field("SliderStatus", &T::SliderStatus)
            .field("SliderValue", &T::SliderValue);
    }

private:
    void setPlayerBool(bool on) const;

    float rate_;
};

// Entry i of an authored list, or nullptr when the list has none.
template <class T> const T* entryAt(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

// The kid in play's animator (on the kid or below it), or nullptr.
eng::Animator* playerAnimator();

} // namespace game
