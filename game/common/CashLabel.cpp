/*
 * Polls the stored cash and rewrites the label only on a change.
 */
#include "game/common/CashLabel.h"

#include <string>

#include "game/common/PlayerPrefsManager.h"

namespace game {

void CashLabel::refresh() {
    eng::Text* text = label ? label.get() : object().getComponent<eng::Text>();
    if (!text) return;
    const int cash = PlayerPrefsManager::CashPref();
    // written_ lets a first balance of 0 through, which equals shown_'s initial value.
    if (written_ && cash == shown_) return;
    shown_ = cash;
    written_ = true;
    text->text = std::to_string(cash);
}

} // namespace game
