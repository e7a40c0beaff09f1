/*
 * Keeps the list of enabled canvases and the pointers now held down, and derives everything else
 * from one recursive walk over the canvas trees. Layout, drawing, hit-testing and label search are
 * all visitors of that walk, so they agree on frames, group state and order. A pointer goes down,
 * moves and comes up: the press picks its target objects by raycast, and later calls send events
 * to those stored handles. Handlers run inside these calls and may change the pointer list, so
 * pointers are looked up again after a send.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ButtonShine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

UiSystem* UiSystem::find() {
    Runtime* rt = Runtime::current();
    return rt ? rt->service<UiSystem>() : nullptr;
}

// Gives null only when no runtime is current; otherwise a missing service is created and owned by
// the runtime.
UiSystem* UiSystem::current() {
    Runtime* rt = Runtime::current();
    if (!rt) return nullptr;
    if (UiSystem* s = rt->service<UiSystem>()) return s;
    return rt->addService(std::make_unique<UiSystem>());
}

// Goes through find() so that merely asking for the size does not create the service.
Vec2 UiSystem::currentScreenSize() {
    const UiSystem* s = find();
    return s ? s->screenSize() : kDefaultScreen;
}

void UiSystem::setScreenSize(Vec2 px) {
    // The finite test is needed on its own: a NaN compares false with 1 and would pass the size
    // test.
    if (!std::isfinite(px.x) || !std::isfinite(px.y) || px.x < 1 || px.y < 1) return;
    screen_ = px;
    layout();
}

// ---- canvases ----

void UiSystem::addCanvas(Canvas& c) {
    // A canvas already listed keeps its place and its order number.
    for (const CanvasEntry& e : canvases_)
        if (e.canvas.get() == &c) return;
    // Order numbers only grow, so a canvas removed and added again comes after the others of equal
    // sortingOrder.
    canvases_.push_back({Handle<Canvas>(&c), nextOrder_++});
}

void UiSystem::removeCanvas(Canvas& c) {
    // Entries whose canvas has been destroyed are dropped in the same pass.
    std::erase_if(canvases_, [&](const CanvasEntry& e) { return !e.canvas || e.canvas.get() == &c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<const CanvasEntry*> live;
    for (const CanvasEntry& e : canvases_) {
        Canvas* c = e.canvas.get();
        // Nested canvases are left out because the walk reaches them as children of their root;
        // listing them would visit them twice.
        if (c && c->isActiveAndEnabled() && c->isRoot()) live.push_back(&e);
    }
    // Lower sortingOrder draws first and ties go by registration. Canvases with (sortingOrder,
    // order) of (0, 5), (1, 0) and (0, 2) come out as (0, 2), (0, 5), (1, 0).
    std::stable_sort(live.begin(), live.end(), [](const CanvasEntry* a, const CanvasEntry* b) {
        if (a->canvas->sortingOrder != b->canvas->sortingOrder)
            return a->canvas->sortingOrder < b->canvas->sortingOrder;
        return a->order < b->order;
    });
    std::vector<Canvas*> out;
    for (const CanvasEntry* e : live) out.push_back(e->canvas.get());
    return out;
}

// Visits every object of every root canvas in draw order, parents first, with its
// frame and the state of the groups above it. No callbacks run during a walk.
template <class F> void UiSystem::walk(bool includeInactive, F&& visit) const {
    struct Rec {
        static void run(SceneObject& o, const UiFrame& f, const GroupState& g, bool inactive, F& v) {
            v(o, f, g);
            for (const auto& ch : o.children()) {
                // Skipping an inactive child skips its whole subtree. With includeInactive set,
                // hidden objects are visited too, but still only under the root canvases that
                // canvases() returns.
                if (!inactive && !ch->activeSelf()) continue;
                UiFrame cf = f.child(anchoringOf(*ch), Vec2(ch->localScale()));
                // Group state is passed down by value, so a group affects its own subtree and not
                // its siblings.
                run(*ch, cf, applyGroups(g, *ch), inactive, v);
            }
        }
    };
    for (Canvas* c : canvases()) Rec::run(c->object(), c->frame(), groupStateOf(c->object()), includeInactive, visit);
}

// Writes the computed frames back into the object transforms. It relies on parents being visited
// first: each item reads its parent's position and lossy scale, which must already be up to date.
// Inactive items are included, so they are in place when switched on.
void UiSystem::layout() {
    auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
    walk(true, [&](SceneObject& o, const UiFrame& f, const GroupState&) {
        const Vec2 centre = f.toScreen(f.local.center());
        SceneObject* parent = o.parent();
        const Canvas* canvas = o.getComponent<Canvas>();
        if (canvas && canvas->isRoot()) {
            // The canvas object carries the scale factor, so the lossy scale of each
            // item is its scale on the screen.
            const float sf = f.scale.x;
            const Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
            // Divides out the parent's scale: a factor of 1.5 under a parent scaled 0.5 gives a
            // local scale of 3, and so 1.5 on the screen. A zero parent scale leaves the factor
            // undivided.
            o.setLocalScale(Vec3(ratio(sf, ps.x), ratio(sf, ps.y), ratio(1, ps.z)));
        }
        if (!parent) {
            o.setLocalPosition(Vec3(centre, 0));
            return;
        }
        // UI items are not rotated: the parent's position and scale are all it takes.
        const Vec3 pp = parent->position(), ps = parent->lossyScale();
        // A centre at 740 under a parent at 640 with scale 2 gives a local 50. A zero scale gives
        // 0 rather than a division by zero.
        auto local = [](float world, float origin, float scale) { return scale != 0 ? (world - origin) / scale : 0; };
        o.setLocalPosition(Vec3(local(centre.x, pp.x, ps.x), local(centre.y, pp.y, ps.y), local(0, pp.z, ps.z)));
    });
}

// Items of one object follow its component order, with shines last, and children come after their
// parent.
std::vector<UiDrawItem> UiSystem::drawList() const {
    std::vector<UiDrawItem> out;
    walk(false, [&](SceneObject& o, const UiFrame& f, const GroupState& g) {
        const Rect r = f.screenRect();
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (const auto* img = dynamic_cast<const Image*>(c.get()))
                out.push_back({UiDrawItem::Kind::Image, Handle<Component>(c.get()), r, img->drawnColor()});
            else if (const auto* txt = dynamic_cast<const Text*>(c.get()))
                out.push_back({UiDrawItem::Kind::Text, Handle<Component>(c.get()), r, txt->drawnColor()});
        }
        // The shine goes over the button's picture (its label, a child, draws after).
        for (const auto& c : o.components())
            if (const auto* sh = dynamic_cast<const ButtonShine*>(c.get()); sh && sh->band() >= 0) {
                Vec4 col = sh->color;
                // Group alpha is multiplied in here because the colour is read straight from the
                // component, not through drawnColor().
                col.a *= g.alpha;
                out.push_back({UiDrawItem::Kind::Shine, Handle<Component>(c.get()), r, col});
            }
    });
    return out;
}

// ---- hit-testing ----

SceneObject* UiSystem::raycast(Vec2 p) const {
    // The walk has no early exit: each match replaces the previous one, and the last is the
    // topmost. An object whose group does not block rays is passed over, but its children are
    // still tested with their own state.
    SceneObject* top = nullptr;
    if (!Rect{Vec2(0, 0), screen_}.contains(p)) return top; // no finger lands off the screen
    walk(false, [&](SceneObject& o, const UiFrame& f, const GroupState& g) {
        if (!g.blocksRaycasts) return;
        for (const auto& c : o.components()) {
            const auto* gr = dynamic_cast<const Graphic*>(c.get());
            if (gr && gr->raycastTarget && gr->isActiveAndEnabled() && f.screenRect().contains(p)) {
                top = &o; // later in draw order = on top
                return;
            }
        }
    });
    return top;
}

// A null start, as from a raycast that hit nothing, gives null.
SceneObject* UiSystem::handlerFor(SceneObject* from, PointerEventType t) {
    for (SceneObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (const auto* h = dynamic_cast<const PointerHandler*>(c.get()); h && h->accepts(t)) return o;
    return nullptr;
}

SceneObject* UiSystem::findByLabel(std::string_view label) const {
    SceneObject* found = nullptr;
    const Rect screen{Vec2(0, 0), screen_};
    walk(false, [&](SceneObject& o, const UiFrame& f, const GroupState& g) {
        if (found) return;
        const Text* t = o.getComponent<Text>();
        if (!t || !t->isActiveAndEnabled() || t->text != label) return;
        const Rect r = f.screenRect();
        // Written as "not greater than zero" so that a NaN alpha also counts as invisible.
        if (!(g.alpha > 0) || !(t->color.a > 0) || r.empty() || !r.overlaps(screen)) return;
        // The nearest Selectable decides. If it is disabled or not interactable, this label is
        // rejected without looking higher, and the walk goes on to the next label with the same
        // text.
        for (SceneObject* up = &o; up; up = up->parent()) {
            if (const Selectable* s = up->getComponent<Selectable>()) {
                if (s->isActiveAndEnabled() && s->isInteractable()) found = up;
                return;
            }
            if (up->getComponent<Canvas>() && up->getComponent<Canvas>()->isRoot()) break;
        }
        if (g.interactable) found = &o;
    });
    return found;
}

// Leaves out untouched and returns false when no frame can be worked out for the object.
bool UiSystem::touchPoint(const SceneObject& o, Vec2& out) const {
    UiFrame f;
    if (!uiFrameOf(o, f)) return false;
    out = f.screenRect().center();
    return true;
}

// ---- pointers ----

UiSystem::Pointer* UiSystem::findPointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool UiSystem::pointerHeld(int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == id; });
}

PointerEvent UiSystem::eventOf(const Pointer& p) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.pressed = p.press;
    e.dragged = p.drag;
    return e;
}

// The target is resolved once, before any handler runs. Each handler is then held by handle, so
// one destroyed by an earlier handler is skipped.
void UiSystem::send(const Handle<SceneObject>& target, PointerEventType t, const PointerEvent& e) {
    SceneObject* o = target.get();
    if (!o) return;
    // A handler may switch others off, add components or destroy things: take the list
    // first and ask each one again just before it hears the event.
    std::vector<Handle<PointerHandler>> handlers;
    for (const auto& c : o->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->accepts(t)) handlers.emplace_back(h);
    for (const Handle<PointerHandler>& h : handlers)
        if (PointerHandler* x = h.get(); x && x->accepts(t)) x->deliver(t, e);
}

void UiSystem::pointerDown(int id, Vec2 p) {
    // Ending the old press first keeps at most one entry per id, which findPointer relies on.
    if (Pointer* old = findPointer(id)) pointerUp(id, old->position); // a lost release
    SceneObject* hit = raycast(p);
    Pointer ptr;
    ptr.id = id;
    ptr.position = ptr.pressPosition = ptr.lastEvent = p;
    SceneObject* press = handlerFor(hit, PointerEventType::Down);
    ptr.click = handlerFor(hit, PointerEventType::Click);
    // With no Down handler in the chain, the object that would take the click counts as pressed.
    ptr.press = press ? press : ptr.click.get();
    if (SceneObject* drag = handlerFor(hit, PointerEventType::Drag)) {
        ptr.drag = drag;
        // One drag handler that refuses the threshold is enough to lift it for the whole pointer.
        for (const auto& c : drag->components())
            if (const auto* h = dynamic_cast<const PointerHandler*>(c.get());
                h && h->accepts(PointerEventType::Drag) && !h->useDragThreshold())
                ptr.useThreshold = false;
    }
    // Stored before Down is sent, so handlers already see the pointer as held. The event is built
    // from the local copy.
    pointers_.push_back(ptr);
    PointerEvent e = eventOf(ptr);
    e.hit = hit;
    send(ptr.press, PointerEventType::Down, e);
}

void UiSystem::pointerMove(int id, Vec2 p) {
    Pointer* ptr = findPointer(id);
    if (!ptr) return;
    ptr->position = p;
    if (!ptr->drag.get()) return;
    if (!ptr->dragging) {
        const Vec2 moved = p - ptr->pressPosition;
        // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
        // just starts the drag.
        const bool far = glm::dot(moved, moved) >= dragThreshold * dragThreshold;
        if (!(far || (!ptr->useThreshold && moved != Vec2(0, 0)))) return;
        ptr->dragging = true;
        PointerEvent e = eventOf(*ptr);
        // lastEvent has not moved since the press, so the first delta covers the whole distance:
        // pressed at x 100, moved to 104, then 112, it is 12, not 8. The Drag sent below repeats
        // it.
        e.delta = p - ptr->lastEvent;
        // Copied out because BeginDrag handlers may add or remove pointers, which can invalidate
        // ptr.
        Handle<SceneObject> drag = ptr->drag, press = ptr->press;
        send(drag, PointerEventType::BeginDrag, e);
        // A drag taken by another object than the pressed one cancels the press.
        if (!(press == drag)) {
            send(press, PointerEventType::Up, e);
            if ((ptr = findPointer(id))) {
                ptr->eligibleForClick = false;
                // With press cleared, the final release does not send Up to that object a second
                // time.
                ptr->press = nullptr;
            }
        }
        if (!(ptr = findPointer(id))) return;
    }
    PointerEvent e = eventOf(*ptr);
    e.delta = p - ptr->lastEvent;
    ptr->lastEvent = p;
    send(ptr->drag, PointerEventType::Drag, e);
}

void UiSystem::pointerUp(int id, Vec2 p) {
    Pointer* found = findPointer(id);
    if (!found) return;
    // Catches up on the last stretch, so a release away from the last position can still begin or
    // continue a drag.
    if (found->position != p) pointerMove(id, p);
    found = findPointer(id);
    if (!found) return;
    const Pointer ptr = *found;
    // Removed before any event goes out, so handlers see the pointer as released. The rest works
    // from the copy.
    std::erase_if(pointers_, [&](const Pointer& x) { return x.id == id; });
    const Handle<SceneObject> hit(raycast(p));
    PointerEvent e = eventOf(ptr);
    e.hit = hit;
    send(ptr.press, PointerEventType::Up, e);
    SceneObject* clickNow = handlerFor(hit.get(), PointerEventType::Click);
    // A click needs the release to resolve to the same click object as the press; sliding off a
    // button and letting go gives none.
    if (ptr.eligibleForClick && ptr.click.get() && ptr.click.get() == clickNow)
        send(ptr.click, PointerEventType::Click, e);
    if (ptr.dragging) {
        e.dragged = ptr.drag;
        // Drop goes to whatever lies under the finger and comes before EndDrag, so the receiver
        // acts while the dragged object has not yet ended its drag.
        send(Handle<SceneObject>(handlerFor(hit.get(), PointerEventType::Drop)), PointerEventType::Drop, e);
        send(ptr.drag, PointerEventType::EndDrag, e);
    }
}

} // namespace eng
