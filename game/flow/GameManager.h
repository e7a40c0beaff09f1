#pragma once
// The hub of the gameplay scene. It starts the scene (music, cutscene mode off, the
// current activity), owns the gameplay panels (task, objective, pause, skip, cutscene
// skip, win, lose, reward video, loading, fade), ends an activity with the win or lose
// panel, moves on by reloading scenes, and offers small operations on the player that
// the mission hooks call. The newest instance created is the one.
//
// What the rest of the game reads of it (the player, the shared HUD buttons and labels,
// GameOver) lives in its base, GameplayHub (game/common/GameplayHub.h); components call
// its other operations through `Instance` and may start their own routines on it (see
// `Fadein`).
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/GameplayHub.h"
#include "game/common/PauseState.h"

namespace game {

class GameManager : public eng::Component, public GameplayHub {
public:
    static inline eng::Handle<GameManager> Instance;

    // ---- panels ----
    eng::Handle<eng::SceneObject> TaskPanel;
    eng::Handle<eng::SceneObject> LevelFailPanel;
    eng::Handle<eng::SceneObject> LevelCompletePanel;
    eng::Handle<eng::SceneObject> PausePanel;
    eng::Handle<eng::SceneObject> loading;
    eng::Handle<eng::SceneObject> skipPanel;
    eng::Handle<eng::SceneObject> Fade;           // full-screen fade overlay
    eng::Handle<eng::SceneObject> ObjectivePanel; // its animator has the bool "Open"
    eng::Handle<eng::SceneObject> RewardPanel;

    // ---- the player (player, ActivePlayer and playerRagdoll: GameplayHub) ----
    eng::Handle<eng::SceneObject> Girl;
    eng::Handle<eng::SceneObject> Boy;

    // The task text of each activity, by activity index.
    std::vector<std::string> LevelTasks;

    // ---- buttons and labels (the shared ones: GameplayHub) ----
    eng::Handle<eng::Button> AudioButton; // sound toggle; its image shows the state
    eng::Handle<eng::Text> LevelTaskText; // the task panel's text

    // ---- sounds ----
    eng::Handle<eng::AudioSource> audioSource; // effects
    eng::ClipRef Quest;

    // ---- authored, not read by the game ----
    bool Gameover = true;
    int currentLevel = 0;
    eng::Handle<eng::SceneObject> CurrentPlayer;
    std::vector<eng::Handle<eng::SceneObject>> Players;
    eng::Handle<eng::Button> SkipButton;
    eng::Handle<eng::Button> jumpButton;
    eng::Handle<eng::Text> timertxt;
    eng::Handle<eng::Text> questText;
    eng::Handle<eng::AudioSource> audiosource;
    eng::ClipRef AttackAudio;
    eng::ClipRef Dooropen;
    eng::ClipRef Doorclose;
    eng::Handle<eng::SceneObject> sgt;

    static constexpr float kLoadWaitSeconds = 1.0f; // loading panel shown before a load
    static constexpr float kFadeSeconds = 2.0f;     // fade overlay on screen
    static constexpr float kJumpCooldownSeconds = 3.0f;
    static constexpr float kPlacementSeconds = 1.0f; // player kept kinematic after placing
    static constexpr float kSkipTimeScale = 0.001f;  // the skip panel all but stops the world
    static constexpr int kRewardCash = 150;
    static constexpr int kLastActivity = 9;

    // ---- scene start ----
    void Init();

    // ---- panels ----
    void LevelTask();     // task panel: time stops, the current activity's task text
    void HideLevelTask(); // time runs; the task text also goes into the dialogue label
    void infoshow();
    void infoclose();
    void PlayQuestSound();
    void Pause(); // silence, stop time, pause panel, interstitial
    void Resume();
    void Restart();
    void Menu();
    void Next();
    void LevelSkip();
    void SkipOpen();
    void SkipClose();
    void GameOver() override; // lose panel, silence, level-failed event, interstitial
    void ActivityCompleted(float time);
    void CutsceneOpen();
    void CutsceneEnd();
    void ClosePanelCutscene();
    void VideoRewardPanel();
    void rewardVideo(); // +150 cash
    // The reward panel's WATCH: a rewarded video whose reward is rewardVideo, paid only
    // when it is watched to its end.
    void WatchRewardVideo();
    void AudioButtonFunction();
    void SoundStartCheck();
    void cut() {}

    // ---- control layer ----
    void PlayerControlOff(eng::SceneObject* camera);
    void PlayerControlON(eng::SceneObject* camera);
    void CnavasGroupAlphaOff();
    void CnavasGroupAlphaON();

    // ---- fades and the jump button ----
    void FadeIn();
    // The fade routine, not started: the caller starts it on the manager.
    eng::Routine Fadein();
    void JumpButtonInteractable();

    // ---- the player ----
    void Active_Player();
    void playerActive(bool status);
    void PlayerPositionAndRotation(eng::SceneObject* dummy);
    void PlayerRigidBody();
    void Animationtrue(std::string name);
    void Animationfalse(std::string name);
    void PlayerRun(bool state);
    void PlayerCrawl(bool state);
    void LayerWaitSetTrue(int index);
    void LayerWaitSetFalse(int index);
    void NullAnimator(eng::Animator* animator);
    void ChangeAnimator(eng::Animator* animator);

    // The stored-progress rules, on their own so they can be checked in isolation.
    struct Progress {
        int current = 0;  // "CurrentLevel"
        int unlocked = 0; // "UnlockedLevel"
    };
    // After a win of `p.current`: the unlocked level is raised when the highest unlocked
    // activity (below the last) was won.
    static Progress afterWin(Progress p);
    // `Next`: the following activity; after the last, with all unlocked, a random one of 0..8.
    static Progress afterNext(Progress p);
    // `LevelSkip`: as Next, and one more activity unlocked while any is still locked.
    static Progress afterSkip(Progress p);
    // Pays a win of the current activity. The level the win panel will unlock is stored
    // in the same write as the pay, so a kill in the second before the panel shows can
    // leave the old progress or the new, never the cash without the level. Without a
    // gameplay manager in the scene there is no panel, and only the pay is stored.
    // Returns the new balance.
    static int storeWin(int pay);

    // The newest manager is the one, the game is not paused, and the kid it plays
    // with is the kid in play (PlayerInPlay) before any start callback runs.
    void onCreate() override;
    void start() override;

    static void reflect(eng::Reflect<GameManager>& r);

private:
    eng::Routine loadScene(std::string name);
    eng::Routine showWinPanel(float t);
    eng::Routine jumpButtonCooldown();
    eng::Routine releasePlayerAfter(float t);
    bool skipOpen_ = false;
    std::pair<float, float> beforeSkip_{1, 1}; // time scale and volume under the skip panel

    eng::Animator* playerAnimator() const;
    // `player` once an activity set it; before that the stored choice (the boy or the
    // girl), else the authored ActivePlayer.
    eng::SceneObject* kidInPlay() const;
    // The task text of the stored current level, or nullptr when there is none.
    const std::string* currentTaskText() const;
    void setControlLayer(bool on, bool touchObjects);
    void setObjectiveOpen(bool open);

    eng::RoutineId placement_;
};

} // namespace game
