/*
 * Folds the groups along an object's ancestry into one state, from the scene root down, so that an
 * inner group can discard what the outer ones set.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

GroupState applyGroups(const GroupState& parent, const SceneObject& o) {
    GroupState s = parent;
    for (const auto& c : o.components()) {
        const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        // Drops everything gathered so far, including from earlier groups on this same object;
        // this group's own values still apply below.
        if (g->ignoreParentGroups) s = GroupState{};
        const float a = std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.0f, 1.0f) : 1.0f;
        s.alpha *= a;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

GroupState groupStateOf(const SceneObject& o) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* p = &o; p; p = p->parent()) chain.push_back(p);
    GroupState s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = applyGroups(s, **it);
    return s;
}

} // namespace eng
