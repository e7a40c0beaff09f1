#pragma once
// Generation-checked references. Every scene object and component owns a slot in one
// process-wide table; a Handle remembers the slot and its generation and reads as null
// once the target is destroyed, so nothing ever keeps a raw pointer across frames.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

class Object;

class ObjectSlots {
public:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t generation = 1;
    };
    static uint32_t acquire(Object* obj);
    static void release(uint32_t index);
    static Object* get(uint32_t index, uint32_t generation) {
        auto& s = slots();
        if (index >= s.size()) return nullptr;
        const Slot& slot = s[index];
        return slot.generation == generation ? slot.ptr : nullptr;
    }
    static uint32_t generation(uint32_t index) { return slots()[index].generation; }
    static size_t liveCount();

private:
    static std::vector<Slot>& slots();
};

// Base of everything a handle can point at.
class Object {
public:
    Object() : slot_(ObjectSlots::acquire(this)), generation_(ObjectSlots::generation(slot_)) {}
    virtual ~Object() { ObjectSlots::release(slot_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slotIndex() const { return slot_; }
    uint32_t slotGeneration() const { return generation_; }

private:
    uint32_t slot_;
    uint32_t generation_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            const Object* o = target;
            index_ = o->slotIndex();
            generation_ = o->slotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    // Null once the target is gone. Unchecked cast: a slot's generation only ever
    // matches the object the handle was made from.
    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(ObjectSlots::get(index_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { generation_ = 0; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

} // namespace eng
