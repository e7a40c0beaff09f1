/*
 * Keeps 2D trigger rectangles registered with the physics world and turns their overlaps into
 * enter, stay and exit callbacks. add2D and remove2D maintain rects, where each record knows its
 * own slot. gather2D refreshes the rectangles, sweeps them for overlapping pairs and diffs these
 * against the previous step's; dispatch2D then reports the result. The events are indices into
 * before2D and now2D, so dispatch2D must run before the next gather2D replaces those lists.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

bool Rect2D::overlaps(const Rect2D& o) const {
    // Overlap needs the centres closer than the summed halves on both axes. Halves of 50 with
    // centres 100 apart only touch, and the strict comparison rejects them.
    return std::fabs(center.x - o.center.x) < half.x + o.half.x && std::fabs(center.y - o.center.y) < half.y + o.half.y;
}

Collider2D::~Collider2D() {
    if (world_) world_->impl().remove2D(*this);
}

void Collider2D::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::get()) w->impl().add2D(*this);
}

void Collider2D::onDisable() {
    if (world_) world_->impl().remove2D(*this);
}

Rect2D Collider2D::worldRect() const {
    Vec3 p = object().position();
    Vec3 s = object().lossyScale();
    Vec2 scale(s.x, s.y);
    // The offset keeps the scale's sign, so a mirrored object mirrors it; the size does not, as
    // half must not be negative. Offset 10, size 100 and scale -2 give an offset of -20 and a half
    // of 100.
    return Rect2D{Vec2(p.x, p.y) + offset_ * scale, glm::abs(size_ * scale) * 0.5f};
}

// ---- the world's side ----------------------------------------------------------------

void PhysicsWorld::Impl::add2D(Collider2D& c) {
    if (c.rec_) return;
    auto rec = std::make_unique<Collider2DRec>();
    rec->owner = &c;
    rec->id = nextId2D++;
    rec->slot = rects.size();
    rec->rect = c.worldRect();
    // The sweep sorts by these numbers, and a NaN would break the sort's ordering, so a bad pose
    // starts as an empty rectangle at the origin.
    if (!isFinite(rec->rect.center) || !isFinite(rec->rect.half)) rec->rect = Rect2D{};
    c.rec_ = rec.get();
    c.world_ = &self;
    rects.push_back(std::move(rec));
}

void PhysicsWorld::Impl::remove2D(Collider2D& c) {
    Collider2DRec* r = c.rec_;
    if (!r) return;
    c.rec_ = nullptr;
    c.world_ = nullptr;
    // Copied out first, because overwriting rects[slot] or popping it frees the record r points
    // to.
    size_t slot = r->slot;
    if (slot + 1 != rects.size()) {
        // The last record fills the gap, so removal needs no shifting, but its slot has to follow
        // it.
        rects[slot] = std::move(rects.back());
        rects[slot]->slot = slot;
    }
    rects.pop_back();
}

bool PhysicsWorld::Impl::collider2DLive(const Handle<Component>& h, uint32_t id) {
    auto* c = static_cast<Collider2D*>(h.get());
    // The id is compared as well because a collider that leaves and joins again gets a new one;
    // pairs from its earlier stay then count as dead.
    return c && c->rec_ && c->rec_->id == id;
}

void PhysicsWorld::Impl::gather2D() {
    before2D.swap(now2D);
    now2D.clear();
    // Pairs with a collider that has left are dropped before the diff, so they produce no exit
    // event.
    before2D.erase(
        std::remove_if(before2D.begin(), before2D.end(),
                       [](const ContactPair& p) { return !collider2DLive(p.a, p.idA) || !collider2DLive(p.b, p.idB); }),
        before2D.end());

    // Where every rectangle is now; one that became non-finite stays where it was.
    for (auto& r : rects) {
        Rect2D now = r->owner->worldRect();
        if (isFinite(now.center) && isFinite(now.half)) {
            r->rect = now;
            r->badPoseReported = false;
        } else if (!r->badPoseReported) {
            Log::error("physics: refused a non-finite position for the 2D collider of '" + r->owner->object().path() +
                       "'");
            r->badPoseReported = true;
        }
    }
    // Sweep along x: only rectangles whose x ranges overlap are compared.
    std::vector<Collider2DRec*>& order = order2D;
    order.clear();
    for (auto& r : rects) order.push_back(r.get());
    std::sort(order.begin(), order.end(), [](const Collider2DRec* a, const Collider2DRec* b) {
        float la = a->rect.center.x - a->rect.half.x, lb = b->rect.center.x - b->rect.half.x;
        // The id settles equal left edges, so the order does not depend on slots, which removals
        // shuffle.
        return la != lb ? la < lb : a->id < b->id;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        const Collider2DRec& a = *order[i];
        float right = a.rect.center.x + a.rect.half.x;
        for (size_t j = i + 1; j < order.size(); ++j) {
            const Collider2DRec& b = *order[j];
            // Every later rectangle starts at least this far right, so none of them can overlap a.
            // The >= matches overlaps(), which does not count touching edges.
            if (b.rect.center.x - b.rect.half.x >= right) break;
            if (!a.rect.overlaps(b.rect)) continue;
            SceneObject& oa = a.owner->object();
            SceneObject& ob = b.owner->object();
            if (&oa == &ob) continue;
            // Only the row of a's layer is read, and which of the two is a depends on position, so
            // the matrix has to be symmetric. The masks keep index and shift within 0 to 31.
            if (!((matrix[oa.layer() & 31] >> (ob.layer() & 31)) & 1u)) continue;
            // Ordering by id gives a pair the same key whichever rectangle is further left;
            // otherwise passing each other would look like an exit and an enter.
            const Collider2DRec& lo = a.id < b.id ? a : b;
            const Collider2DRec& hi = a.id < b.id ? b : a;
            ContactPair p;
            p.key = contactKey(lo.id, hi.id);
            p.idA = lo.id;
            p.idB = hi.id;
            p.a = Handle<Component>(lo.owner);
            p.b = Handle<Component>(hi.owner);
            p.trigger = true;
            now2D.push_back(p);
        }
    }
    // diffContacts walks both lists in step and needs them sorted by key. The sweep meets each
    // pair once, so no key repeats.
    std::sort(now2D.begin(), now2D.end(), [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    events2D.clear();
    diffContacts(before2D, now2D, events2D);
}

void PhysicsWorld::Impl::dispatch2D() {
    for (const ContactEvent& e : events2D) {
        const ContactPair& p = e.phase == ContactPhase::Exit ? before2D[e.pair] : now2D[e.pair];
        for (int side = 0; side < 2; ++side) {
            const Handle<Component>& selfH = side == 0 ? p.a : p.b;
            const Handle<Component>& otherH = side == 0 ? p.b : p.a;
            uint32_t selfId = side == 0 ? p.idA : p.idB, otherId = side == 0 ? p.idB : p.idA;
            // An earlier callback may have disabled or destroyed either collider; the other side
            // then hears nothing either.
            if (!collider2DLive(selfH, selfId) || !collider2DLive(otherH, otherId)) break;
            Handle<SceneObject> target(&static_cast<Collider2D*>(selfH.get())->object());
            auto* other = static_cast<Collider2D*>(otherH.get());
            // A callback can destroy the object or change its component list, so the handle, the
            // size and both colliders are looked up again on each turn.
            for (size_t i = 0; SceneObject* o = target.get(); ++i) {
                if (i >= o->components().size()) break;
                if (!collider2DLive(selfH, selfId) || !collider2DLive(otherH, otherId)) break;
                Component* c = o->components()[i].get();
                if (!c || !c->isActiveAndEnabled()) continue;
                if (e.phase == ContactPhase::Enter)
                    c->onTriggerEnter2D(*other);
                else if (e.phase == ContactPhase::Stay)
                    c->onTriggerStay2D(*other);
                else
                    c->onTriggerExit2D(*other);
            }
        }
    }
}

} // namespace eng
