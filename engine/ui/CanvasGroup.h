#pragma once
// A UI group: fades, and switches touches and interaction for, everything under it.
// Nested groups multiply their alpha and combine their switches (any group that
// stops blocking or interacting switches its whole subtree off), unless a group
// ignores the ones above it. A disabled group component has no effect.
#include "engine/core/Registry.h"

namespace eng {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    // When false, pointer rays pass through every item under the group to what lies
    // behind; a drag already under way keeps reaching its item.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float a) { alpha = a; }
    void SetInteractable(bool on) { interactable = on; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

    static void reflect(Reflect<CanvasGroup>& r) {
        r.field("alpha", &CanvasGroup::alpha)
            .field("interactable", &CanvasGroup::interactable)
            .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
            .op<float>("SetAlpha", &CanvasGroup::SetAlpha)
            .op<bool>("SetInteractable", &CanvasGroup::SetInteractable)
            .op<bool>("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
    }
};

// What the groups above (and on) an object say about it.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The state of `o`'s own groups applied on top of its parent's state.
GroupState applyGroups(const GroupState& parent, const SceneObject& o);
// The combined state of every group from the scene root down to `o`.
GroupState groupStateOf(const SceneObject& o);

} // namespace eng
