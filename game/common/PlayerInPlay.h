#pragma once
// The kid in play. The gameplay scene holds both the boy and the girl, and many of its
// components point at whichever one the player chose: an enemy's target, a camera, a
// rope's end, the shark's prey. They name neither kid; a reference field asks for the
// one in play by its value in the scene data:
//
//   "target":   "@player"                the kid in play (an object reference)
//   "animator": "@player"                its Animator (a Handle<eng::Animator> field:
//                                        the component is looked up on the kid)
//   "hand":     "@player/Armature/Hand"  an object below the kid (or a component on it)
//   "watchers": ["Main Camera", "@player"]  inside a list, beside ordinary paths
//
// Such a field is bound to the kid when the gameplay scene starts (before any start
// callback runs) and re-pointed each time the chosen character changes: the gameplay
// manager's Active_Player, and CurrentPlayerActive when it shows the chosen kid. It
// reads null where that kid lacks the child or the component, and outside a scene with
// a kid in play. The field is set again from its authored value each time (its other
// list entries stay as loaded); nothing per component is needed.
//
//   if (eng::SceneObject* kid = PlayerInPlay::get()) aimAt(kid->position());
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"

namespace game {

class PlayerInPlay {
public:
    // The name after the "@".
    static constexpr const char* kBinding = "player";

    // The kid in play in the active scene, or nullptr.
    static eng::SceneObject* get();
    // Makes `kid` the one in play in its scene (nullptr: none, in the active scene);
    // every "@player" field of the scene follows. The same kid again changes nothing.
    static void set(eng::SceneObject* kid);

    // Lets scene data name "@player" (game registration).
    static void declare(eng::Registry& r) { r.declareBinding(kBinding); }
};

} // namespace game
