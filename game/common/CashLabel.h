#pragma once
// A label that shows the stored cash and follows it: whatever pays or spends (a win,
// a reward, a purchase, a coin), the label reads the new balance on the next frame.
//
//   { "type": "CashLabel" }                       (on the object with the Text)
//   { "type": "CashLabel", "label": "Canvas/HUD/CashBar/Cash" }
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace game {

class CashLabel : public eng::Component {
public:
    eng::Handle<eng::Text> label; // none: the Text on this object

    void start() override { refresh(); }
    void update() override { refresh(); }

    static void reflect(eng::Reflect<CashLabel>& r) { r.field("label", &CashLabel::label); }

private:
    void refresh();
    int shown_ = 0;
    bool written_ = false;
};

} // namespace game
