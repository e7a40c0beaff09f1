/*
 * Registers the component types of the game flow with the registry it is given, each under a text
 * name.
 */
#include "game/flow/RegisterFlow.h"

#include "game/flow/Activity.h"
#include "game/flow/ActivityManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelSelection.h"
#include "game/flow/LoadingText.h"
#include "game/flow/MainMenu.h"
#include "game/flow/SoundsManager.h"
#include "game/flow/Splash.h"
#include "game/flow/soundHandler.h"

namespace game {

void registerFlow(eng::Registry& r) {
    // Each name repeats its class's exact spelling, including the lower-case start of
    // soundHandler, which differs from SoundsManager.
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

} // namespace game
