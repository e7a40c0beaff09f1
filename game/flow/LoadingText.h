#pragma once
// The tip on a loading panel. Each time the panel shows, it starts the panel's fill
// animation and writes a tip: the first one until the game has marked its first run
// (or while the balance reads as never touched), a random one after that.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace game {

class LoadingText : public eng::Component {
public:
    static const std::vector<std::string>& defaultTips();

    eng::Handle<eng::Text> info;
    std::vector<std::string> str = defaultTips();

    void onEnable() override;

    static void reflect(eng::Reflect<LoadingText>& r) {
        r.field("info", &LoadingText::info).field("str", &LoadingText::str);
    }
};

} // namespace game
