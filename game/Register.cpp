#include "game/Register.h"

#include "engine/anim/Anim.h"
#include "engine/audio/Audio.h"
#include "engine/input/InputKit.h"
#include "engine/kits/Kits.h"
#include "engine/nav/Nav.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/activities/RegisterActivities.h"
#include "game/animals/RegisterAnimals.h"
#include "game/combat/RegisterCombat.h"
#include "game/common/RegisterCommon.h"
#include "game/customization/RegisterCustomization.h"
#include "game/flow/RegisterFlow.h"
#include "game/missions/RegisterMissions.h"
#include "game/movement/RegisterMovement.h"
#include "game/services/RegisterServices.h"
#include "game/spider/RegisterSpider.h"
#include "game/waterpark/RegisterWaterpark.h"

namespace game {

// Each subsystem folder registers its own components, in one file of its own named
// after it: game/<folder>/Register<Folder>.{h,cpp} with one register<Folder>(Registry&)
// (game/flow/RegisterFlow.cpp: registerFlow). A new folder adds its file with its
// first component and one line below; nothing else in this list changes. The engine
// folders do the same (engine/nav/Nav.h: registerNav), bottom layer first.
void registerGame(eng::Registry& r) {
    eng::registerCore(r);
    eng::registerPhysics(r);
    eng::registerUi(r);
    eng::registerInput(r);
    eng::registerAudio(r);
    eng::registerAnim(r);
    eng::registerNav(r);
    eng::registerRender(r);
    eng::registerPlatform(r);
    eng::registerKits(r);

    registerCommon(r);
    registerServices(r);
    registerFlow(r);
    registerMissions(r);
    registerMovement(r);
    registerCustomization(r);
    registerActivities(r);
    registerCombat(r);
    registerSpider(r);
    registerCustomization(r);
    registerAnimals(r);
    registerWaterpark(r);
}

} // namespace game
