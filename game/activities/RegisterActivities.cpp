#include "game/activities/RegisterActivities.h"

#include "game/activities/ModelsAnimator.h"

namespace game {

void registerActivities(eng::Registry& r) { r.add<ModelsAnimator>("ModelsAnimator"); }

} // namespace game
