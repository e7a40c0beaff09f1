/*
 * Ties the type names used in scene data to the navigation classes.
 */
#include "engine/nav/Nav.h"

namespace eng {

void registerNav(Registry& r) {
    r.add<NavSurface>("NavSurface");
    r.add<NavAgent>("NavAgent");
    r.add<AICharacterControl>("AICharacterControl");
}

} // namespace eng
