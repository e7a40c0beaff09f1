#pragma once
// The figure that falls off the slide: the boy or the girl, whichever the player chose.
#include "engine/core/Registry.h"

namespace game {

class FallingGirlBoy : public eng::Component {
public:
    eng::Handle<eng::SceneObject> Boy;
    eng::Handle<eng::SceneObject> Girl;

    void onEnable() override;

    static void reflect(eng::Reflect<FallingGirlBoy>& r) {
        r.field("Boy", &FallingGirlBoy::Boy).field("Girl", &FallingGirlBoy::Girl);
    }
};

} // namespace game
