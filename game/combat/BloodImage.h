#pragma once
// The red damage overlay. Shown, it fades out over 4 s (a quarter of its alpha a
// second) and hides itself; hidden, it is full again for the next hit. While it shows
// the game runs at normal speed, whatever slowed it, unless the game is paused.
//
//   { "name": "Damage", "active": false, "components": [ {"type": "RectTransform", ...},
//       {"type": "Image", "color": [0.8, 0, 0, 0.5], "raycastTarget": false},
//       {"type": "CanvasGroup", "blocksRaycasts": false}, {"type": "BloodImage"} ] }
//
// The fading is the alpha of the UI group on the overlay's own object; without one the
// overlay neither fades nor hides.
#include "engine/core/Registry.h"

namespace game {

class BloodImage : public eng::Component {
public:
    // True from the moment the overlay is hidden until it is shown again; while true
    // the overlay does not fade.
    bool blood = false;

    static constexpr float kFadePerSecond = 0.25f;

    void onEnable() override { blood = false; }
    void onDisable() override;
    void update() override;

    static void reflect(eng::Reflect<BloodImage>& r) { r.field("blood", &BloodImage::blood); }
};

} // namespace game
