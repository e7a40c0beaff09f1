/*
 * Starts the visitor's walk at its first marker; an empty list does nothing.
 */
#include "game/activities/AIPark.h"

namespace game {

void AIPark::Idle() {
    if (!Target.empty()) eng::setActive(Target.front(), true);
}

} // namespace game
