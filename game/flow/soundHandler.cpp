#include "game/flow/soundHandler.h"

#include "game/common/PlayerPrefsManager.h"

namespace game {

void soundHandler::onCreate() {
    if (instSound && instSound.get() != this) {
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
    if (audioCheck) {
        if (src) src->Play();
        audioCheck = false;
    } else {
        if (src) src->Stop();
        audioCheck = true;
    }
    PlayerPrefsManager::SoundPref(audioCheck ? 1 : 0);
}

void soundHandler::playAudio() {
    if (eng::AudioSource* src = bgAudio.get()) src->Play();
}

void soundHandler::stopAudio() {
    if (eng::AudioSource* src = bgAudio.get()) src->Stop();
}

} // namespace game
