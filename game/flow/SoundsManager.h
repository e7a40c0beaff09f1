#pragma once
// A sound button that answers presses with nothing of its own (its clicks are
// authored); the clip list is kept for the scene data.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/ui/Button.h"

namespace game {

class SoundsManager : public eng::Component {
public:
    std::vector<eng::ClipRef> audioClips;
    eng::Handle<eng::Button> soundButton;

    void start() override;

    static void reflect(eng::Reflect<SoundsManager>& r) {
        r.field("audioClips", &SoundsManager::audioClips).field("soundButton", &SoundsManager::soundButton);
    }
};

} // namespace game
