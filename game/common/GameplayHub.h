#pragma once
// What the gameplay scene's manager shares with the rest of the game: the player, the
// HUD's shared buttons and labels, and losing the activity. Mission, movement and
// activity code reaches them here rather than through game/flow/GameManager.h, so the
// game's subsystems need not sit above the game flow for them.
//
// The gameplay manager (GameManager) is the hub: these are its authored fields, and
// the newest manager created is the one `get()` returns. Outside the gameplay scene
// there is none, so every caller checks:
//
//   if (GameplayHub* hub = GameplayHub::get())
//       if (eng::Button* b = hub->ActionButton.get()) arm(b);
//
// The kid that "@player" references follow is PlayerInPlay (game/common/PlayerInPlay.h).
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class GameplayHub {
public:
    // The live gameplay manager, or nullptr.
    static GameplayHub* get() { return owner_ ? current_ : nullptr; }

    // ---- the player ----
    eng::Handle<eng::SceneObject> player;        // the character in use; set when an activity starts
    eng::Handle<eng::SceneObject> ActivePlayer;  // the chosen one
    eng::Handle<eng::SceneObject> playerRagdoll; // shown in the player's place when hurt

    // ---- the HUD ----
    eng::Handle<eng::Button> ActionButton; // shared by the trigger steps
    eng::Handle<eng::Button> DoorButton;
    eng::Handle<eng::Button> HorseJumpButton;
    eng::Handle<eng::Text> GamePlayEarnings; // the cash shown during play
    eng::Handle<eng::SceneObject> CutsceneSkipPanel;
    eng::Handle<eng::Text> ArcheryScore; // the shooting gallery's labels
    int ShootingAcheivedPoint = 0;

    // Ends the current activity as lost: the lose panel, silence, the level-failed
    // event and an interstitial.
    virtual void GameOver() = 0;

protected:
    GameplayHub() = default;
    virtual ~GameplayHub() = default;
    GameplayHub(const GameplayHub&) = delete;
    GameplayHub& operator=(const GameplayHub&) = delete;

    // The manager, when it is created: from now on it is the hub, until it is
    // destroyed or a newer one takes over.
    void becomeHub(eng::Object& self) {
        owner_ = &self;
        current_ = this;
    }

private:
    // The raw pointer is read only while the handle says its owner is alive.
    static inline eng::Handle<eng::Object> owner_;
    static inline GameplayHub* current_ = nullptr;
};

} // namespace game
