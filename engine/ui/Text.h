/*
 * A label that only holds data: string, font, size and alignment, with its tint coming from
 * Graphic. Scene files reach the fields through reflect, and events call SetText by name.
 */
#pragma once
// A text label. The string is UTF-8; see Utf8.h for walking it by characters.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
public:
    // Runs row by row, left to right. The name list in reflect follows this same order, so change
    // both together.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    std::string text;
    std::string font; // empty: the game's default font
    int fontSize = 14;
    Alignment alignment = Alignment::UpperLeft;

    // Sets the inherited tint to an opaque dark grey, about 50 of 255 per channel.
    Text() { color = Vec4(0.196f, 0.196f, 0.196f, 1); }

    void SetText(std::string s) { text = std::move(s); }

    static void reflect(Reflect<Text>& r) {
        reflectGraphic(r);
        r.field("text", &Text::text)
            .assetField("font", &Text::font, "font")
            .field("fontSize", &Text::fontSize)
            .enumField("alignment", &Text::alignment,
                       {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                        "LowerLeft", "LowerCenter", "LowerRight"})
            .op<std::string>("SetText", &Text::SetText);
    }
};

} // namespace eng
