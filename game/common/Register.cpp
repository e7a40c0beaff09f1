/*
 * Fills one eng::Registry with the component classes of the engine and the game, each game class
 * here filed under a string that matches its class name. registerGame is the way in for a runner:
 * it passes the same registry by reference through the engine's groups and then the game's groups.
 * The functions keep no state of their own, so what is registered depends only on which calls are
 * made on that registry.
 */
#include "game/common/Register.h"

#include "engine/anim/Anim.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/CashLabel.h"
#include "game/common/Controls_guide.h"
#include "game/common/CurrentPlayerActive.h"
#include "game/common/Deactiviate.h"
#include "game/common/EnvActivator.h"
#include "game/common/MyTimer.h"
#include "game/common/SaveManager.h"
#include "game/common/timescale.h"
#include "game/flow/Activity.h"
#include "game/flow/ActivityManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSelection.h"
#include "game/flow/LoadingText.h"
#include "game/flow/MainMenu.h"
#include "game/flow/SoundsManager.h"
#include "game/flow/soundHandler.h"
#include "game/flow/Splash.h"
#include "game/missions/Dialogue.h"
#include "game/missions/DialogueManager.h"
#include "game/missions/TimelineController.h"
#include "game/missions/TimelineEvents.h"
#include "game/missions/TimelineManager.h"
#include "game/activities/RegisterActivities.h"
#include "game/missions/RegisterTriggers.h"
#include "game/missions/RegisterWorld.h"
#include "game/movement/RegisterMovement.h"
#include "game/movement/RegisterVehicles.h"
#include "game/services/Register.h"

namespace game {

// The template argument picks the class and the string is the name it is filed under. The two are
// separate, so renaming a class leaves its registered name as it was until the string is changed
// too.
void registerCommon(eng::Registry& r) {
    r.add<PlayerPrefsManager>("PlayerPrefsManager");
    r.add<SaveManager>("SaveManager");
    r.add<timescale>("timescale");
    r.add<EnvActivator>("EnvActivator");
    r.add<CurrentPlayerActive>("CurrentPlayerActive");
    r.add<Deactiviate>("Deactiviate");
    r.add<Controls_guide>("Controls_guide");
    r.add<MyTimer>("MyTimer");
    r.add<CashLabel>("CashLabel");
}

// Covers dialogue and timelines only; triggers and the mission world have their own functions,
// which registerGame calls right after this one.
void registerMissions(eng::Registry& r) {
    r.add<DialogueManager>("DialogueManager");
    r.add<Dialogue>("Dialogue");
    r.add<TimelineManager>("TimelineManager");
    r.add<TimelineController>("TimelineController");
    r.add<TimelineEvents>("TimelineEvents");
}

void registerFlow(eng::Registry& r) {
    r.add<Activity>("Activity");
    r.add<ActivityManager>("ActivityManager");
    r.add<GameManager>("GameManager");
    r.add<soundHandler>("soundHandler");
    r.add<SoundsManager>("SoundsManager");
    r.add<Splash>("Splash");
    r.add<MainMenu>("MainMenu");
    r.add<LevelSelection>("LevelSelection");
    r.add<LoadingText>("LoadingText");
}

// A new group of components has to be called from here to reach a registry that is filled through
// this function alone.
void registerGame(eng::Registry& r) {
    eng::registerCore(r);
    eng::registerPhysics(r);
    eng::registerAnim(r);
    eng::registerUi(r);
    eng::registerRender(r);
    registerCommon(r);
    registerFlow(r);
    registerMissions(r);
    registerTriggers(r);
    registerMissionsWorld(r);
    registerMovement(r);
    registerVehicles(r);
    registerActivities(r);
    registerServices(r);
}

} // namespace game
