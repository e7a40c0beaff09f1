/*
 * Runs what the gameplay scene shares: its panels, pause and sound state, stored progress, the
 * player object and scene loads. The progress rules afterWin, afterNext and afterSkip work on a
 * copy of the current and unlocked levels, and their callers write back the result. Restart, Next
 * and LevelSkip all load the same GamePlay scene, so the stored level decides what is played
 * there. Time scale, volume and the pause flag are shared by several panels, so a method that
 * leaves one of those states has to put them back.
 */
#include "game/flow/GameManager.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/CanvasGroup.h"
#include "game/common/PlayerInPlay.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/SaveManager.h"
#include "game/flow/ActivityManager.h"
#include "game/flow/soundHandler.h"
#include "game/missions/DialogueManager.h"
#include "game/missions/TimelineManager.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/GAScript.h"

namespace game {

namespace {

// A panel shown goes over everything else on its canvas, the panel that opened it
// included, and takes the touches.
void showPanel(const eng::Handle<eng::SceneObject>& o) {
    if (eng::SceneObject* p = o.get()) p->setAsLastSibling();
    eng::setActive(o, true);
}

// A random activity other than the last, for players who have unlocked everything.
int randomReplayLevel() { return eng::Random::range(0, GameManager::kLastActivity); }

// Without an ads manager this does nothing, and the panel that asked for the ad still opens.
void showInterstitial() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterAds();
}

// Leaving a paused, muted or slowed state.
void restoreTimeAndVolume() {
    // Pause changes all three of these, SkipOpen the scale and volume, and GameOver the volume
    // alone, so resetting them together covers each case.
    PauseState::set(false);
    eng::Time::setTimeScale(1);
    eng::Time::setVolume(1);
}

} // namespace

// ---- stored-progress rules -------------------------------------------------

GameManager::Progress GameManager::afterWin(Progress p) {
    // Only a win on the furthest open level opens another. With kLastActivity above 3, current 3
    // and unlocked 3 give unlocked 4, while current 2 and unlocked 3 change nothing. Applying the
    // rule twice to the same win has no further effect, since 3 and 4 no longer match.
    if (p.current == p.unlocked && p.current < kLastActivity) p.unlocked = p.unlocked + 1;
    return p;
}

// Moves only the current level. Below the last it goes up by one; on the last, with everything
// unlocked, it becomes a random replay; on the last with a different unlocked value it stays, so
// the same activity is played again.
GameManager::Progress GameManager::afterNext(Progress p) {
    if (p.current < kLastActivity)
        p.current = p.current + 1;
    else if (p.current == kLastActivity && p.unlocked == kLastActivity)
        p.current = randomReplayLevel();
    return p;
}

// Below the last level a skip raises both numbers, even on a replayed level: with kLastActivity
// above 5, current 2 and unlocked 5 become 3 and 6.
GameManager::Progress GameManager::afterSkip(Progress p) {
    if (p.current < kLastActivity && p.unlocked < kLastActivity) {
        p.unlocked = p.unlocked + 1;
        p.current = p.current + 1;
    } else if (p.current < kLastActivity && p.unlocked == kLastActivity) {
        // Everything is open already, so only the current level moves.
        p.current = p.current + 1;
    } else if (p.current == kLastActivity && p.unlocked == kLastActivity) {
        p.current = randomReplayLevel();
    }
    // Any other pair, such as the last level with a lower unlocked value, comes back unchanged.
    return p;
}

// Without a live GameManager only the cash is stored, because there is no level to unlock.
// Otherwise the pay and the unlocked level are handed over in one call. The current level stays as
// it is, so the win panel's own afterWin later finds the unlock done and adds nothing.
int GameManager::storeWin(int pay) {
    if (!Instance) return PlayerPrefsManager::AddCash(pay);
    const Progress after = afterWin({PlayerPrefsManager::ActivityPref(), PlayerPrefsManager::UnlockedActivityPref()});
    return PlayerPrefsManager::AddCashAndUnlock(pay, after.unlocked);
}

// ---- scene start ---------------------------------------------------------------

void GameManager::onCreate() {
    // The newest instance takes over, unlike ActivityManager, where the first live one stays.
    Instance = this;
    PauseState::set(false);
    becomeHub(*this);
    // Set at creation, before Active_Player has run, so the kid has to be worked out from the
    // scene's references and the stored character.
    PlayerInPlay::set(kidInPlay());
}

void GameManager::start() {
    SoundStartCheck();
    if (soundHandler* music = soundHandler::instSound.get()) music->GamePlaySoundPlay();
    if (eng::Text* cash = GamePlayEarnings.get()) cash->text = std::to_string(PlayerPrefsManager::CashPref());
    Init();
}

// Each manager may be absent and is then skipped. ActivityManager picks its activity before
// SaveManager's Init runs, so the level it asks the save manager for must be readable by then.
void GameManager::Init() {
    if (TimelineManager* timeline = TimelineManager::Instance.get()) timeline->isTimeLine(false);
    if (ActivityManager* activities = ActivityManager::Instance.get()) activities->Init();
    if (SaveManager* save = SaveManager::Instance.get()) save->Init();
}

// ---- panels -----------------------------------------------------------------------

const std::string* GameManager::currentTaskText() const {
    // Null when the level has no text, in which case callers leave their labels alone: with 10
    // texts, levels 0 to 9 have one. The pointer leads into LevelTasks, so use it at once and do
    // not keep it across a change to the list.
    const int c = PlayerPrefsManager::ActivityPref();
    if (c < 0 || c >= static_cast<int>(LevelTasks.size())) return nullptr;
    return &LevelTasks[static_cast<size_t>(c)];
}

void GameManager::LevelTask() {
    showPanel(TaskPanel);
    // Time stops while the task is read, whether or not the level has a text; HideLevelTask starts
    // it again.
    eng::Time::setTimeScale(0);
    if (const std::string* task = currentTaskText())
        if (eng::Text* label = LevelTaskText.get()) label->text = *task;
}

void GameManager::HideLevelTask() {
    eng::Time::setTimeScale(1);
    eng::setActive(TaskPanel, false);
    // The task stays readable in the dialogue box, which is not opened for it.
    if (const std::string* task = currentTaskText())
        if (DialogueManager* dialogue = DialogueManager::Instance.get())
            if (eng::Text* label = dialogue->Dialogue.get()) label->text = *task;
}

// The objective panel slides through its animator's "Open"; one without it is simply
// shown and hidden.
void GameManager::setObjectiveOpen(bool open) {
    eng::SceneObject* panel = ObjectivePanel.get();
    if (!panel) return;
    // A panel with the parameter stays active when closed, because switching it off would cut the
    // closing slide short.
    if (auto* anim = panel->getComponent<eng::Animator>(); anim && anim->hasParameter("Open"))
        anim->setBool("Open", open);
    else
        panel->setActive(open);
}

void GameManager::infoshow() { setObjectiveOpen(true); }
void GameManager::infoclose() { setObjectiveOpen(false); }

void GameManager::PlayQuestSound() {
    eng::AudioSource* source = audioSource.get();
    // With no source or no clip nothing plays, and the source keeps the clip it had.
    if (!source || !Quest) return;
    source->setClip(Quest);
    source->Play();
}

void GameManager::Pause() {
    // Sound, pause flag and time scale are all set before the panel and the ad come up. Resume
    // undoes all three through restoreTimeAndVolume.
    eng::Time::setVolume(0);
    // The world holds still behind the pause panel.
    PauseState::set(true);
    eng::Time::setTimeScale(0);
    showPanel(PausePanel);
    showInterstitial();
}

void GameManager::Resume() {
    restoreTimeAndVolume();
    eng::setActive(PausePanel, false);
}

void GameManager::Restart() {
    // The clock and volume are set through static calls and do not belong to this object, so they
    // are put back before leaving the scene.
    restoreTimeAndVolume();
    startRoutine(loadScene("GamePlay"));
}

void GameManager::Menu() {
    restoreTimeAndVolume();
    showPanel(loading);
    startRoutine(loadScene("MainMenu"));
}

void GameManager::Next() {
    restoreTimeAndVolume();
    Progress p = afterNext({PlayerPrefsManager::ActivityPref(), PlayerPrefsManager::UnlockedActivityPref()});
    // The level must be stored before the load, because the new scene's ActivityManager reads it
    // to choose the activity.
    if (p.current != PlayerPrefsManager::ActivityPref()) PlayerPrefsManager::ActivityPref(p.current);
    startRoutine(loadScene("GamePlay"));
}

void GameManager::LevelSkip() {
    restoreTimeAndVolume();
    // Both numbers are read once, so each write below is decided against the state before the
    // skip. The unlock is written first, which keeps the current level from running ahead of it in
    // between.
    const Progress before{PlayerPrefsManager::ActivityPref(), PlayerPrefsManager::UnlockedActivityPref()};
    const Progress after = afterSkip(before);
    if (after.unlocked != before.unlocked) PlayerPrefsManager::UnlockedActivityPref(after.unlocked);
    if (after.current != before.current) PlayerPrefsManager::ActivityPref(after.current);
    startRoutine(loadScene("GamePlay"));
}

void GameManager::SkipOpen() {
    // Saved on the first opening only. A second call while the panel is open would otherwise save
    // the slowed, muted values, and SkipClose would bring those back as if they were normal.
    if (!skipOpen_) beforeSkip_ = {eng::Time::timeScale(), eng::Time::volume()};
    skipOpen_ = true;
    showPanel(skipPanel);
    eng::Time::setTimeScale(kSkipTimeScale);
    eng::Time::setVolume(0);
}

void GameManager::SkipClose() {
    eng::setActive(skipPanel, false);
    // Back to what the screen under it had: the lose panel keeps the sound off.
    if (skipOpen_) {
        eng::Time::setTimeScale(beforeSkip_.first);
        eng::Time::setVolume(beforeSkip_.second);
    } else {
        // A close with no opening before it has nothing saved, so it falls back to normal time and
        // sound.
        restoreTimeAndVolume();
    }
    skipOpen_ = false;
}

// Only the sound is turned off; time keeps running behind the panel. If the skip panel is opened
// from here, SkipOpen saves this volume of 0 and SkipClose returns to it.
void GameManager::GameOver() {
    showPanel(LevelFailPanel);
    eng::Time::setVolume(0);
    if (GAScript* analytics = GAScript::Instance.get())
        analytics->LogLevelFailed(0, PlayerPrefsManager::ActivityPref());
    showInterstitial();
}

void GameManager::ActivityCompleted(float time) { startRoutine(showWinPanel(time)); }

void GameManager::CutsceneOpen() {
    showPanel(CutsceneSkipPanel);
    // Time stands still while the offer is open. Both answers, CutsceneEnd and ClosePanelCutscene,
    // set it to 1 again.
    eng::Time::setTimeScale(0);
    if (TimelineManager* timeline = TimelineManager::Instance.get()) timeline->OfferSkip();
}

void GameManager::CutsceneEnd() {
    // The cutscene is not skipped here but in the callback handed to the ad. Time is started again
    // right after the request, with or without an ads manager.
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowRewardedAds(RewardCallback(TimelineManager::Instance.get(), &TimelineManager::SkipOfferedCutscene));
    eng::Time::setTimeScale(1);
}

void GameManager::ClosePanelCutscene() {
    // The offer is withdrawn before time starts again, so the cutscene goes on with no skip
    // pending.
    if (TimelineManager* timeline = TimelineManager::Instance.get()) timeline->CloseSkipOffer();
    eng::setActive(CutsceneSkipPanel, false);
    eng::Time::setTimeScale(1);
}

void GameManager::VideoRewardPanel() { showPanel(RewardPanel); }

// Pressing the button pays nothing by itself: the cash comes from rewardVideo, which is handed
// over as the reward callback. With no ads manager nothing happens.
void GameManager::WatchRewardVideo() {
    if (AdsManager* ads = AdsManager::Instance.get())
        ads->ShowRewardedAds(RewardCallback(this, &GameManager::rewardVideo));
}

void GameManager::rewardVideo() {
    // The label shows the balance AddCash returns rather than a sum worked out here, so it follows
    // the stored value.
    const int balance = PlayerPrefsManager::AddCash(kRewardCash);
    if (eng::Text* cash = GamePlayEarnings.get()) cash->text = std::to_string(balance);
    eng::setActive(RewardPanel, false);
}

void GameManager::AudioButtonFunction() {
    // The toggle comes first, so that the button is drawn with the new state.
    if (soundHandler* music = soundHandler::instSound.get()) music->playStop();
    SoundStartCheck();
}

void GameManager::SoundStartCheck() { soundHandler::showSoundState(AudioButton.get()); }

// ---- control layer ----------------------------------------------------------------

void GameManager::setControlLayer(bool on, bool touchObjects) {
    // The controls are the first entry of the timeline's Fade list and, when touchObjects is set,
    // the first of CutscenesHideObjects. Either list may be empty and is then passed over on its
    // own.
    TimelineManager* timeline = TimelineManager::Instance.get();
    if (!timeline) return;
    if (!timeline->Fade.empty())
        if (eng::CanvasGroup* group = timeline->Fade[0].get()) {
            group->alpha = on ? 1.0f : 0.0f;
            // Alpha alone would leave an invisible group that still catches touches, so both
            // change together.
            group->blocksRaycasts = on;
        }
    if (touchObjects && !timeline->CutscenesHideObjects.empty()) eng::setActive(timeline->CutscenesHideObjects[0], on);
}

// Hides the controls and switches the given camera on. PlayerControlON reverses both, so it should
// be given the same camera; a null camera changes the controls alone.
void GameManager::PlayerControlOff(eng::SceneObject* camera) {
    setControlLayer(false, true);
    if (camera) camera->setActive(true);
}

void GameManager::PlayerControlON(eng::SceneObject* camera) {
    setControlLayer(true, true);
    if (camera) camera->setActive(false);
}

// This pair changes the canvas group only and leaves the first hidden object as it is.
void GameManager::CnavasGroupAlphaOff() { setControlLayer(false, false); }
void GameManager::CnavasGroupAlphaON() { setControlLayer(true, false); }

// ---- fades and the jump button ----------------------------------------------------

void GameManager::FadeIn() { startRoutine(Fadein()); }

eng::Routine GameManager::Fadein() {
    showPanel(Fade);
    co_await eng::seconds(kFadeSeconds);
    eng::setActive(Fade, false);
}

void GameManager::JumpButtonInteractable() { startRoutine(jumpButtonCooldown()); }

eng::Routine GameManager::jumpButtonCooldown() {
    if (eng::Button* b = HorseJumpButton.get()) b->interactable = false;
    co_await eng::seconds(kJumpCooldownSeconds);
    // The handle is resolved again after the wait, because the button may be gone by then.
    if (eng::Button* b = HorseJumpButton.get()) b->interactable = true;
}

// ---- the player -------------------------------------------------------------------

void GameManager::Active_Player() {
    // A stored character other than 0 or 1 keeps the ActivePlayer set in the scene. Only the
    // chosen kid is switched on; the other one is not touched.
    switch (PlayerPrefsManager::CharacterPref()) {
    case 0: ActivePlayer = Boy; break;
    case 1: ActivePlayer = Girl; break;
    default: break;
    }
    player = ActivePlayer;
    eng::setActive(player, true);
    // PlayerInPlay got its first value in onCreate and is updated here, so that it follows
    // `player`.
    PlayerInPlay::set(player.get());
}

// Tries `player`, then the kid of the stored character, then ActivePlayer. With character 1 and no
// Girl object, for example, the result is ActivePlayer, which may itself be null. It only looks
// things up: no field is changed and nothing is switched on.
eng::SceneObject* GameManager::kidInPlay() const {
    if (eng::SceneObject* p = player.get()) return p;
    switch (PlayerPrefsManager::CharacterPref()) {
    case 0:
        if (eng::SceneObject* b = Boy.get()) return b;
        break;
    case 1:
        if (eng::SceneObject* g = Girl.get()) return g;
        break;
    default: break;
    }
    return ActivePlayer.get();
}

void GameManager::playerActive(bool status) { eng::setActive(player, status); }

void GameManager::PlayerPositionAndRotation(eng::SceneObject* dummy) {
    eng::SceneObject* p = player.get();
    if (!p) return;
    // Kinematic before the move, so that physics does not push the body or carry its old speed on
    // while it is being placed. With a null dummy the player is still held and let go, just not
    // moved.
    if (auto* body = p->getComponent<eng::RigidBody>()) body->setKinematic(true);
    if (dummy) {
        p->setPosition(dummy->position());
        p->setRotation(dummy->rotation());
    }
    // A newer placement starts its own second: the body is let go 1 s after the last one.
    stopRoutine(placement_);
    // Placed at 0 s and again at 0.5 s, the body is let go at 1.5 s; without the stop above, the
    // first routine would free it at 1 s.
    placement_ = startRoutine(releasePlayerAfter(kPlacementSeconds));
}

eng::Routine GameManager::releasePlayerAfter(float t) {
    co_await eng::seconds(t);
    PlayerRigidBody();
}

// Hooks can also call this to let the body go early; the waiting routine then sets the same value
// again.
void GameManager::PlayerRigidBody() {
    if (eng::SceneObject* p = player.get())
        if (auto* body = p->getComponent<eng::RigidBody>()) body->setKinematic(false);
}

// The player's own animator wins over one on a child. Null when there is no player or no animator,
// which the callers below take as nothing to do.
eng::Animator* GameManager::playerAnimator() const {
    eng::SceneObject* p = player.get();
    if (!p) return nullptr;
    if (auto* anim = p->getComponent<eng::Animator>()) return anim;
    return p->getComponentInChildren<eng::Animator>(true);
}

void GameManager::Animationtrue(std::string name) {
    if (eng::Animator* anim = playerAnimator()) anim->setBool(name, true);
}
void GameManager::Animationfalse(std::string name) {
    if (eng::Animator* anim = playerAnimator()) anim->setBool(name, false);
}
void GameManager::PlayerRun(bool state) {
    if (eng::Animator* anim = playerAnimator()) anim->setBool("RUN", state);
}
void GameManager::PlayerCrawl(bool state) {
    if (eng::Animator* anim = playerAnimator()) anim->setBool("Crawl", state);
}
// The layer goes straight to full weight, with no blend; LayerWaitSetFalse takes it straight back
// to 0.
void GameManager::LayerWaitSetTrue(int index) {
    if (eng::Animator* anim = playerAnimator()) anim->setLayerWeight(index, 1);
}
void GameManager::LayerWaitSetFalse(int index) {
    if (eng::Animator* anim = playerAnimator()) anim->setLayerWeight(index, 0);
}
// Same as ChangeAnimator: a null argument is ignored and does not clear the player's controller.
void GameManager::NullAnimator(eng::Animator* animator) { ChangeAnimator(animator); }
void GameManager::ChangeAnimator(eng::Animator* animator) {
    eng::Animator* anim = playerAnimator();
    if (!anim || !animator || animator == anim) return;
    // The player keeps its own animator and takes over only the other one's controller.
    anim->setController(animator->sharedController());
}

// ---- routines ---------------------------------------------------------------------

eng::Routine GameManager::loadScene(std::string name) {
    // The name is taken by value because the routine outlives the call that started it, and a
    // reference could dangle after the wait. The panel goes up before the wait, so it is on screen
    // when the load begins.
    showPanel(loading);
    co_await eng::seconds(kLoadWaitSeconds);
    eng::Runtime* rt = eng::Runtime::current();
    if (!rt) co_return;
    // The routine keeps its share of the load and looks at it once a frame until it is done; a
    // null load ends it at once.
    std::shared_ptr<eng::SceneLoad> load = rt->loadSceneAsync(name);
    while (load && !load->done) co_await eng::nextFrame();
}

eng::Routine GameManager::showWinPanel(float t) {
    co_await eng::seconds(t);
    showPanel(LevelCompletePanel);
    showInterstitial();
    // Read after the wait, so it is the level stored when the panel opens, not when the win was
    // reported.
    const int c = PlayerPrefsManager::ActivityPref();
    if (GAScript* analytics = GAScript::Instance.get()) analytics->LogLevelCompleted(0, c);
    const int u = PlayerPrefsManager::UnlockedActivityPref();
    // Covers a win that did not go through storeWin. After one that did, 3 and 3 are already
    // stored as 3 and 4, and nothing is written.
    const Progress after = afterWin({c, u});
    if (after.unlocked != u) PlayerPrefsManager::UnlockedActivityPref(after.unlocked);
}

// ---- scene data ---------------------------------------------------------------------

void GameManager::reflect(eng::Reflect<GameManager>& r) {
    // These strings are the names scene data uses for fields and operations, so they must keep
    // their spelling even where a member is renamed. Operations that take an argument state its
    // type in the angle brackets.
    r.field("TaskPanel", &GameManager::TaskPanel)
        .field("LevelFailPanel", &GameManager::LevelFailPanel)
        .field("LevelCompletePanel", &GameManager::LevelCompletePanel)
        .field("PausePanel", &GameManager::PausePanel)
        .field("loading", &GameManager::loading)
        .field("skipPanel", &GameManager::skipPanel)
        .field("Fade", &GameManager::Fade)
        .field("ObjectivePanel", &GameManager::ObjectivePanel)
        .field("CutsceneSkipPanel", &GameManager::CutsceneSkipPanel)
        .field("RewardPanel", &GameManager::RewardPanel)
        .field("player", &GameManager::player)
        .field("Girl", &GameManager::Girl)
        .field("Boy", &GameManager::Boy)
        .field("ActivePlayer", &GameManager::ActivePlayer)
        .field("playerRagdoll", &GameManager::playerRagdoll)
        .field("LevelTasks", &GameManager::LevelTasks)
        .field("AudioButton", &GameManager::AudioButton)
        .field("HorseJumpButton", &GameManager::HorseJumpButton)
        .field("ActionButton", &GameManager::ActionButton)
        .field("DoorButton", &GameManager::DoorButton)
        .field("LevelTaskText", &GameManager::LevelTaskText)
        .field("GamePlayEarnings", &GameManager::GamePlayEarnings)
        .field("audioSource", &GameManager::audioSource)
        .field("Quest", &GameManager::Quest)
        .field("Gameover", &GameManager::Gameover)
        .field("currentLevel", &GameManager::currentLevel)
        .field("CurrentPlayer", &GameManager::CurrentPlayer)
        .field("Players", &GameManager::Players)
        .field("SkipButton", &GameManager::SkipButton)
        .field("jumpButton", &GameManager::jumpButton)
        .field("timertxt", &GameManager::timertxt)
        .field("questText", &GameManager::questText)
        .field("ShootingAcheivedPoint", &GameManager::ShootingAcheivedPoint)
        .field("ArcheryScore", &GameManager::ArcheryScore)
        .field("audiosource", &GameManager::audiosource)
        .field("AttackAudio", &GameManager::AttackAudio)
        .field("Dooropen", &GameManager::Dooropen)
        .field("Doorclose", &GameManager::Doorclose)
        .field("sgt", &GameManager::sgt)
        .op("Init", &GameManager::Init)
        .op("LevelTask", &GameManager::LevelTask)
        .op("HideLevelTask", &GameManager::HideLevelTask)
        .op("infoshow", &GameManager::infoshow)
        .op("infoclose", &GameManager::infoclose)
        .op("PlayQuestSound", &GameManager::PlayQuestSound)
        .op("Pause", &GameManager::Pause)
        .op("Resume", &GameManager::Resume)
        .op("Restart", &GameManager::Restart)
        .op("Menu", &GameManager::Menu)
        .op("Next", &GameManager::Next)
        .op("LevelSkip", &GameManager::LevelSkip)
        .op("SkipOpen", &GameManager::SkipOpen)
        .op("SkipClose", &GameManager::SkipClose)
        .op("GameOver", &GameManager::GameOver)
        .op<float>("ActivityCompleted", &GameManager::ActivityCompleted)
        .op("CutsceneOpen", &GameManager::CutsceneOpen)
        .op("CutsceneEnd", &GameManager::CutsceneEnd)
        .op("ClosePanelCutscene", &GameManager::ClosePanelCutscene)
        .op<eng::SceneObject*>("PlayerControlOff", &GameManager::PlayerControlOff)
        .op<eng::SceneObject*>("PlayerControlON", &GameManager::PlayerControlON)
        .op("CnavasGroupAlphaOff", &GameManager::CnavasGroupAlphaOff)
        .op("CnavasGroupAlphaON", &GameManager::CnavasGroupAlphaON)
        .op("FadeIn", &GameManager::FadeIn)
        .op("Active_Player", &GameManager::Active_Player)
        .op<bool>("playerActive", &GameManager::playerActive)
        .op<eng::SceneObject*>("PlayerPositionAndRotation", &GameManager::PlayerPositionAndRotation)
        .op("PlayerRigidBody", &GameManager::PlayerRigidBody)
        .op<std::string>("Animationtrue", &GameManager::Animationtrue)
        .op<std::string>("Animationfalse", &GameManager::Animationfalse)
        .op<bool>("PlayerRun", &GameManager::PlayerRun)
        .op<bool>("PlayerCrawl", &GameManager::PlayerCrawl)
        .op<int>("LayerWaitSetTrue", &GameManager::LayerWaitSetTrue)
        .op<int>("LayerWaitSetFalse", &GameManager::LayerWaitSetFalse)
        .op<eng::Animator*>("NullAnimator", &GameManager::NullAnimator)
        .op<eng::Animator*>("ChangeAnimator", &GameManager::ChangeAnimator)
        .op("JumpButtonInteractable", &GameManager::JumpButtonInteractable)
        .op("VideoRewardPanel", &GameManager::VideoRewardPanel)
        .op("rewardVideo", &GameManager::rewardVideo)
        .op("WatchRewardVideo", &GameManager::WatchRewardVideo)
        .op("AudioButtonFunction", &GameManager::AudioButtonFunction)
        .op("SoundStartCheck", &GameManager::SoundStartCheck)
        .op("cut", &GameManager::cut);
}

} // namespace game
