#pragma once
// A line that a cutscene shows while it keeps this object switched on.
#include <string>

#include "engine/core/Registry.h"
#include "game/missions/DialogueManager.h"

namespace game {

class Dialogue : public eng::Component {
public:
    std::string _Dialogue;

    void onEnable() override {
        DialogueManager* m = DialogueManager::Instance.get();
        if (!m) return;
        m->setOpen(true);
        m->LoadDialogueforTimeLine(_Dialogue);
    }
    void onDisable() override {
        DialogueManager* m = DialogueManager::Instance.get();
        if (m && m->DialoguePanel) m->setOpen(false);
    }

    static void reflect(eng::Reflect<Dialogue>& r) { r.field("_Dialogue", &Dialogue::_Dialogue); }
};

} // namespace game
