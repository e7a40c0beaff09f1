#pragma once
// The root of a screen of UI. Its rectangle is the whole screen, measured in canvas
// units (pixels divided by the scale factor), so a layout authored for the reference
// resolution keeps its proportions on other screens. Canvases draw in sorting order
// (then in the order they were enabled); inside one, parents draw before children and
// earlier siblings before later ones, so the last drawn is the topmost.
// A canvas inside another canvas is laid out as an ordinary item of the outer one.
#include "engine/core/Registry.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas : public Component {
public:
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    // 0 matches the width, 1 the height, between blends the two.
    float matchWidthOrHeight = 0;
    // The factor of ConstantPixelSize.
    float constantScaleFactor = 1;
    int sortingOrder = 0;

    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // The screen in canvas units.
    Vec2 size() const;
    // The root frame: the screen, in canvas units, mapped to pixels.
    UiFrame frame() const;
    // True when no enabled canvas encloses this one.
    bool isRoot() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<Canvas>& r) {
        r.enumField("scaleMode", &Canvas::scaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"})
            .field("referenceResolution", &Canvas::referenceResolution)
            .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .field("constantScaleFactor", &Canvas::constantScaleFactor)
            .field("sortingOrder", &Canvas::sortingOrder);
    }
};

} // namespace eng
