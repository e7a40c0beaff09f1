#pragma once
// A picture on the UI: a sprite by name, tinted by its colour. Switching the component
// off hides the picture and stops it catching touches.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    std::string sprite; // empty: a plain rectangle of the colour
    Type imageType = Type::Simple;

    void SetSprite(std::string name) { sprite = std::move(name); }

    static void reflect(Reflect<Image>& r) {
        reflectGraphic(r);
        r.assetField("sprite", &Image::sprite, "sprite")
            .enumField("imageType", &Image::imageType, {"Simple", "Sliced"})
            .op<std::string>("SetSprite", &Image::SetSprite);
    }
};

} // namespace eng
