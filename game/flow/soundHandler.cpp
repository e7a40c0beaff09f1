/*
 * Keeps one music player across scene loads and drives its audio source from the stored sound
 * preference. The screens' play methods swap the clip and then pass through SoundCheck, so a muted
 * choice also holds for new music. playStop flips audioCheck and stores the result, which
 * showSoundState reads to pick a button's sprite.
 */
#include "game/flow/soundHandler.h"

#include "engine/ui/Image.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

void soundHandler::onCreate() {
    if (instSound && instSound.get() != this) {
        // Returning right after this leaves instSound pointing at the first player.
        object().destroy();
        return;
    }
    instSound = this;
    object().keepAcrossLoads();
    audioCheck = PlayerPrefsManager::SoundPref() == 1;
}

void soundHandler::SoundCheck() {
    eng::AudioSource* src = bgAudio.get();
    if (!src) return;
    int pref = PlayerPrefsManager::SoundPref();
    if (pref == 0)
        src->Play();
    else if (pref == 1)
        src->Stop();
}

void soundHandler::playClip(const eng::ClipRef& clip) {
    if (eng::AudioSource* src = bgAudio.get()) src->setClip(clip);
    SoundCheck();
}

void soundHandler::playStop() {
    eng::AudioSource* src = bgAudio.get();
    // Muted, the toggle plays and stores 0; otherwise it stops and stores 1.
    if (audioCheck) {
        if (src) src->Play();
        audioCheck = false;
    } else {
        if (src) src->Stop();
        audioCheck = true;
    }
    PlayerPrefsManager::SoundPref(audioCheck ? 1 : 0);
}

void soundHandler::showSoundState(eng::Button* button) {
    soundHandler* music = instSound.get();
    eng::Image* image = button ? button->object().getComponent<eng::Image>() : nullptr;
    if (!music || !image) return;
    switch (PlayerPrefsManager::SoundPref()) {
    case 0: image->sprite = music->On; break;
    case 1: image->sprite = music->Off; break;
    default: break;
    }
}

void soundHandler::playAudio() {
    if (eng::AudioSource* src = bgAudio.get()) src->Play();
}

void soundHandler::stopAudio() {
    if (eng::AudioSource* src = bgAudio.get()) src->Stop();
}

} // namespace game
