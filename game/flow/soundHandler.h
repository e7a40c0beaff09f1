#pragma once
// The music player. The first one created lives for the whole run and plays the
// screens' music; every later copy, in whatever scene, removes itself at once.
// The sound toggle mutes and unmutes it and stores the choice ("soundpref").
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

namespace game {

class soundHandler : public eng::Component {
public:
    static inline eng::Handle<soundHandler> instSound;

    std::string On, Off; // sound-button sprites: sound on, muted
    eng::Handle<eng::AudioSource> bgAudio;
    eng::ClipRef MainMenuSound, LevelSelectionSound, GamePlaySound;
    bool audioCheck = false; // true while the toggle mutes the music

    void onCreate() override;

    // Stored preference 0 plays the music, 1 stops it, anything else leaves it.
    void SoundCheck();
    void SplashSoundPlay() { playClip(MainMenuSound); }
    void MainMenuSoundPlay() { playClip(MainMenuSound); }
    void LevelSelectionSoundPlay() { playClip(LevelSelectionSound); }
    void GamePlaySoundPlay() { playClip(GamePlaySound); }
    // The sound toggle; callers refresh their button sprite afterwards.
    void playStop();
    void playAudio();
    void stopAudio();
    void setAlpha() {}

    // A sound button's picture from the stored choice: 0 `On`, 1 `Off`; any other value,
    // a missing button, picture or music player leaves it as it is.
    static void showSoundState(eng::Button* button);

    static void reflect(eng::Reflect<soundHandler>& r) {
        r.assetField("On", &soundHandler::On, "sprite")
            .assetField("Off", &soundHandler::Off, "sprite")
            .field("bgAudio", &soundHandler::bgAudio)
            .field("MainMenuSound", &soundHandler::MainMenuSound)
            .field("LevelSelectionSound", &soundHandler::LevelSelectionSound)
            .field("GamePlaySound", &soundHandler::GamePlaySound)
            .field("audioCheck", &soundHandler::audioCheck)
            .op("SoundCheck", &soundHandler::SoundCheck)
            .op("SplashSoundPlay", &soundHandler::SplashSoundPlay)
            .op("MainMenuSoundPlay", &soundHandler::MainMenuSoundPlay)
            .op("LevelSelectionSoundPlay", &soundHandler::LevelSelectionSoundPlay)
            .op("GamePlaySoundPlay", &soundHandler::GamePlaySoundPlay)
            .op("playStop", &soundHandler::playStop)
            .op("playAudio", &soundHandler::playAudio)
            .op("stopAudio", &soundHandler::stopAudio)
            .op("setAlpha", &soundHandler::setAlpha);
    }

private:
    void playClip(const eng::ClipRef& clip);
};

} // namespace game
