/*
 * Finds an object's rectangle on demand, by climbing to the outermost enabled canvas and composing
 * frames back down to the object. Nothing is cached, so each query walks the ancestry again and
 * reflects the current anchors, scales and screen size.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/ui/Canvas.h"

namespace eng {

namespace {

const Canvas* outermostCanvas(const SceneObject& o) {
    const Canvas* found = nullptr;
    for (const SceneObject* p = &o; p; p = p->parent())
        for (const auto& c : p->components())
            if (const auto* cv = dynamic_cast<const Canvas*>(c.get()); cv && cv->enabled()) {
                // The outer loop keeps climbing after a match, so an enabled canvas higher up
                // replaces this one.
                found = cv;
                break;
            }
    return found;
}

} // namespace

Anchoring anchoringOf(const SceneObject& o) {
    if (const RectTransform* rt = o.getComponent<RectTransform>()) return rt->anchoring();
    return Anchoring{Vec2(0, 0), Vec2(1, 1), Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(0, 0)};
}

bool uiFrameOf(const SceneObject& o, UiFrame& out) {
    const Canvas* canvas = outermostCanvas(o);
    if (!canvas) return false;
    std::vector<const SceneObject*> chain; // from o up to, not including, the canvas
    // The canvas was found on this same parent path, so the walk reaches it before running off the
    // root. For the canvas's own object the chain stays empty and the result is the root frame.
    for (const SceneObject* p = &o; p != &canvas->object(); p = p->parent()) chain.push_back(p);
    UiFrame f = canvas->frame();
    // Backwards through the chain, since each frame is built from its parent's.
    for (size_t k = chain.size(); k-- > 0;) f = f.child(anchoringOf(*chain[k]), Vec2(chain[k]->localScale()));
    out = f;
    return true;
}

Rect RectTransform::screenRect() const {
    UiFrame f;
    return uiFrameOf(object(), f) ? f.screenRect() : Rect{};
}

Vec2 RectTransform::size() const {
    UiFrame f;
    return uiFrameOf(object(), f) ? f.local.size() : Vec2(0, 0);
}

Canvas* RectTransform::canvas() const { return const_cast<Canvas*>(outermostCanvas(object())); }

} // namespace eng
