#pragma once
// The gameplay screen's dialogue box: lines are typed into its label letter by letter
// (0.04 s of game time each), and the panel opens and closes through the bool "Open"
// of its animator. A panel without an animator is simply shown and hidden.
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace game {

class DialogueManager : public eng::Component {
public:
    // The newest instance created is the one.
    static inline eng::Handle<DialogueManager> Instance;

    eng::Handle<eng::Text> Dialogue;             // the box's label
    std::string Sentence;                        // authored, unused
    eng::Handle<eng::SceneObject> DialoguePanel; // its animator has the bool "Open"
    bool panelOpen = false;                      // what "Open" was last set to

    static constexpr float kLetterSeconds = 0.04f;
    static constexpr float kCloseSeconds = 6.0f;

    void onCreate() override { Instance = this; }

    // Types the line and opens the box; it closes 6 s after the last such call.
    void LoadDialogue(std::string text);
    void LoadDialogueMan(std::string text) { LoadDialogue(std::move(text)); }
    // Types the line and opens the box with no automatic close.
    void LoadDialoguetime(std::string text);
    // Types the line only; the caller opens the box.
    void LoadDialogueforTimeLine(std::string text) { restartTyping(std::move(text)); }
    void ShowDialoguePanel();
    void StopDialog();

    // Sets "Open" on the panel.
    void setOpen(bool open);

    static void reflect(eng::Reflect<DialogueManager>& r) {
        r.field("Dialogue", &DialogueManager::Dialogue)
            .field("Sentence", &DialogueManager::Sentence)
            .field("DialoguePanel", &DialogueManager::DialoguePanel)
            .field("panelOpen", &DialogueManager::panelOpen)
            .op<std::string>("LoadDialogue", &DialogueManager::LoadDialogue)
            .op<std::string>("LoadDialogueMan", &DialogueManager::LoadDialogueMan)
            .op<std::string>("LoadDialoguetime", &DialogueManager::LoadDialoguetime)
            .op<std::string>("LoadDialogueforTimeLine", &DialogueManager::LoadDialogueforTimeLine)
            .op("ShowDialoguePanel", &DialogueManager::ShowDialoguePanel)
            .op("StopDialog", &DialogueManager::StopDialog);
    }

private:
    void restartTyping(std::string text);
    eng::Routine typeLine(std::string line);
    eng::Routine closeLater();

    eng::RoutineId typing_;
    eng::RoutineId closing_;
};

} // namespace game
