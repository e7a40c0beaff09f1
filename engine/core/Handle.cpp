#include "engine/core/Handle.h"

namespace eng {
namespace {
// The tables outlive every static object that may hold scene objects, so they are
// never destroyed.
std::vector<uint32_t>& freeList() {
    static auto* f = new std::vector<uint32_t>();
    return *f;
}
size_t& live() {
    static size_t n = 0;
    return n;
}
} // namespace

std::vector<ObjectSlots::Slot>& ObjectSlots::slots() {
    static auto* s = new std::vector<Slot>(1); // slot 0 is never handed out
    return *s;
}

uint32_t ObjectSlots::acquire(Object* obj) {
    auto& s = slots();
    auto& f = freeList();
    ++live();
    if (!f.empty()) {
        uint32_t i = f.back();
        f.pop_back();
        s[i].ptr = obj;
        return i;
    }
    s.push_back(Slot{obj, 1});
    return static_cast<uint32_t>(s.size() - 1);
}

void ObjectSlots::release(uint32_t index) {
    auto& s = slots();
    s[index].ptr = nullptr;
    // Generation 0 is reserved for "no target".
    if (++s[index].generation == 0) s[index].generation = 1;
    freeList().push_back(index);
    --live();
}

size_t ObjectSlots::liveCount() { return live(); }

} // namespace eng
