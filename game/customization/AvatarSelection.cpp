/*
 * Runs the quick play screen, where one of two kids is picked and the player then moves on to
 * another scene. Both select buttons go through pick, which keeps the two flags, the animators and
 * the stored character in step. Continue and Back go through leaveFor, which lets one load start
 * and runs it as a routine behind the overlay.
 */
#include "game/customization/AvatarSelection.h"

#include "game/common/PlayerPrefsManager.h"
#include "game/customization/OutfitRows.h"
#include "game/flow/SceneLoading.h"
#include "game/flow/soundHandler.h"

namespace game {

namespace {

void choose(eng::Animator* kid, bool on) {
    if (kid) kid->setBool("Choose", on);
}

} // namespace

void AvatarSelection::start() { soundHandler::showSoundState(AudioButton.get()); }

// The flags come in by reference, so writing them changes boy and girl directly. First press on
// the boy: both are false, so the second branch raises him. Then the girl: other is true, so she
// is raised, he is lowered and his flag is cleared. Pressing her again takes neither branch and
// her animation is not triggered anew.
void AvatarSelection::pick(bool& picked, eng::Animator* pickedKid, bool& other, eng::Animator* otherKid,
                           int character) {
    if (other) {
        picked = true;
        choose(pickedKid, true);
        choose(otherKid, false);
        other = false;
    } else if (!picked) {
        choose(pickedKid, true);
        picked = true;
    }
    if (eng::Button* c = Continue.get()) {
        c->interactable = true;
        if (eng::Animator* a = c->object().getComponent<eng::Animator>()) a->setEnabled(true);
    }
    PlayerPrefsManager::CharacterPref(character);
}

void AvatarSelection::SelectBoy() { pick(boy, Boy.get(), girl, Girl.get(), 0); }
void AvatarSelection::SelectGirl() { pick(girl, Girl.get(), boy, Boy.get(), 1); }

void AvatarSelection::Select() { leaveFor("GamePlay"); }
void AvatarSelection::Back() { leaveFor("MainMenu"); }

void AvatarSelection::leaveFor(const std::string& sceneName) {
    if (loadStarted_) return;
    // Set before the routine starts and not cleared here, so a second press during the delay
    // cannot start another load.
    loadStarted_ = true;
    startRoutine(Loading(sceneName));
}

void AvatarSelection::AudioButtonFunction() {
    // The button is refreshed after playStop, so it is drawn from the state this press leaves
    // behind.
    if (soundHandler* music = soundHandler::instSound.get()) music->playStop();
    soundHandler::showSoundState(AudioButton.get());
}

// The name is taken by value because the routine outlives the call: a reference would point at
// leaveFor's temporary string, gone by the time the delay ends.
eng::Routine AvatarSelection::Loading(std::string sceneName) {
    eng::setActive(loading, true);
    co_await eng::seconds(kLoadDelay);
    std::shared_ptr<eng::SceneLoad> load = startSceneLoad(sceneName);
    co_await eng::waitUntil(sceneLoadDone(load));
}

} // namespace game
