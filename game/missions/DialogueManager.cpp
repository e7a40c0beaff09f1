/*
 * Runs the dialogue box with two independent routines, one typing the line and one closing the
 * panel. The load methods share restartTyping and differ in whether they open the panel and start
 * the close timer. Both routine ids are kept so that a new call can cancel the one before it.
 */
#include "game/missions/DialogueManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Utf8.h"

namespace game {

void DialogueManager::setOpen(bool open) {
    panelOpen = open;
    eng::SceneObject* panel = DialoguePanel.get();
    if (!panel) return;
    if (auto* anim = panel->getComponent<eng::Animator>(); anim && anim->hasParameter("Open"))
        anim->setBool("Open", open);
    else
        panel->setActive(open);
}

void DialogueManager::restartTyping(std::string text) {
    // Two typing routines at once would mix their letters in the one label.
    stopRoutine(typing_);
    typing_ = startRoutine(typeLine(std::move(text)));
}

void DialogueManager::LoadDialogue(std::string text) {
    restartTyping(std::move(text));
    ShowDialoguePanel();
}

void DialogueManager::LoadDialoguetime(std::string text) {
    restartTyping(std::move(text));
    setOpen(true);
}

void DialogueManager::ShowDialoguePanel() {
    // Drops the earlier timer, so a line loaded at 0 s and another at 4 s close together at 10 s.
    stopRoutine(closing_);
    closing_ = startRoutine(closeLater());
}

void DialogueManager::StopDialog() {
    stopRoutine(closing_);
    setOpen(false);
}

eng::Routine DialogueManager::typeLine(std::string line) {
    if (eng::Text* label = Dialogue.get()) label->text.clear();
    // Letter by letter, on character boundaries, appended to whatever the label holds.
    size_t done = 0;
    const size_t letters = eng::utf8Length(line);
    for (size_t k = 1; k <= letters; ++k) {
        std::string prefix = eng::utf8Prefix(line, k);
        // Only the bytes beyond the last prefix are added: for "né" the prefixes are 1 and 3 bytes
        // long, so the second step appends both bytes of the accented letter.
        if (eng::Text* label = Dialogue.get()) label->text += prefix.substr(done);
        done = prefix.size();
        co_await eng::seconds(kLetterSeconds);
    }
    // Leaves the exact line in the label even if something else wrote to it during typing.
    if (eng::Text* label = Dialogue.get()) label->text = line;
    co_await eng::nextFrame();
}

eng::Routine DialogueManager::closeLater() {
    setOpen(true);
    co_await eng::seconds(kCloseSeconds);
    setOpen(false);
}

} // namespace game
