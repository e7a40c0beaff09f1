#include "game/common/Register.h"

#include "engine/anim/Anim.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/Controls_guide.h"
#include "game/common/CurrentPlayerActive.h"
#include "game/common/Deactiviate.h"
#include "game/common/EnvActivator.h"
#include "game/common/SaveManager.h"
#include "game/common/timescale.h"
#include "game/flow/Activity.h"
#include "game/flow/ActivityManager.h"
#include "game/flow/SoundsManager.h"
#include "game/flow/soundHandler.h"
#include "game/missions/Dialogue.h"
#include "game/missions/DialogueManager.h"
#include "game/services/Register.h"

namespace game {

void registerCommon(eng::Registry& r) {
    r.add<PlayerPrefsManager>("PlayerPrefsManager");
    r.add<SaveManager>("SaveManager");
    r.add<timescale>("timescale");
    r.add<EnvActivator>("EnvActivator");
    r.add<CurrentPlayerActive>("CurrentPlayerActive");
    r.add<Deactiviate>("Deactiviate");
    r.add<Controls_guide>("Controls_guide");
}

void registerMissions(eng::Registry& r) {
    r.add<DialogueManager>("DialogueManager");
    r.add<Dialogue>("Dialogue");
}

void registerFlow(eng::Registry& r) {
    r.add<Activity>("Activity");
    r.add<ActivityManager>("ActivityManager");
    r.add<soundHandler>("soundHandler");
    r.add<SoundsManager>("SoundsManager");
}

void registerGame(eng::Registry& r) {
    eng::registerCore(r);
    eng::registerPhysics(r);
    eng::registerAnim(r);
    eng::registerUi(r);
    eng::registerRender(r);
    registerCommon(r);
    registerFlow(r);
    registerMissions(r);
    registerServices(r);
}

} // namespace game
