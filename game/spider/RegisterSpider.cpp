/*
 * Makes the spider's mover, controller and leg animation available from the registry, each added
 * under its own class name.
 */
#include "game/spider/RegisterSpider.h"

#include "game/spider/SpiderController.h"
#include "game/spider/SpiderMover.h"
#include "game/spider/SpiderProceduralAnimation.h"

namespace game {

void registerSpider(eng::Registry& r) {
    r.add<SpiderMover>("SpiderMover");
    r.add<SpiderController>("SpiderController");
    r.add<SpiderProceduralAnimation>("SpiderProceduralAnimation");
}

} // namespace game
