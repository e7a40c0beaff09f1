#pragma once
// Trigger rectangles for UI items: a dragged tool touching a picture, a pad rubbing a
// spot. A UI item keeps its rectangle's centre, in canvas pixels (x right, y up), in
// its object's world position; the collider's rectangle is `size` around that point
// moved by `offset`, both scaled by the object's x and y scale. Rotation is ignored.
//
// Once per fixed step, every pair of overlapping enabled 2D colliders on active
// objects (on layers that collide) is reported to the enabled components of both
// objects: onTriggerEnter2D, onTriggerStay2D, onTriggerExit2D, with the other collider.
// Rectangles that only touch along an edge do not overlap.
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class PhysicsWorld;
struct Collider2DRec;

// A rectangle in canvas pixels.
struct Rect2D {
    Vec2 center{0, 0};
    Vec2 half{0, 0}; // half width, half height; never negative
    bool overlaps(const Rect2D& o) const;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // The widest a rectangle is authored, in its canvas's pixels.
    static constexpr float kMaxSize = 1e6f;

    Vec2 size() const { return size_; }
    // Negative widths count as their size; non-finite or too wide ones change nothing.
    void setSize(const Vec2& s) {
        const Vec2 a = glm::abs(s);
        if (a.x <= kMaxSize && a.y <= kMaxSize) size_ = a; // false for NaN too
    }
    Vec2 offset() const { return offset_; }
    void setOffset(const Vec2& o) { offset_ = o; }

    // Where the rectangle is now, from the object's transform.
    Rect2D worldRect() const;
    bool inWorld() const { return rec_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

    template <class T> static void reflectCommon(Reflect<T>& r) {
        r.template field<Vec2>("size", &Collider2D::size_)
            .range(0, kMaxSize)
            .template field<Vec2>("offset", &Collider2D::offset_);
    }
    static void reflect(Reflect<Collider2D>& r) { reflectCommon(r); }

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;

    Vec2 size_{100, 100};
    Vec2 offset_{0, 0};
    Collider2DRec* rec_ = nullptr; // owned by the world while registered
    PhysicsWorld* world_ = nullptr;
};

// The same rectangle under the name scene data and game code use for UI items.
class BoxCollider2D : public Collider2D {
public:
    static void reflect(Reflect<BoxCollider2D>& r) { reflectCommon(r); }
};

} // namespace eng
