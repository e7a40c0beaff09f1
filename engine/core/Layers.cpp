/*
 * Keeps one shared table of 32 layer names, in which an empty string marks a free slot that define
 * can fill once.
 */
#include "engine/core/Layers.h"

#include <array>

namespace eng {
namespace {
std::array<std::string, 32>& table() {
    static std::array<std::string, 32> t = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return t;
}
} // namespace

const std::string& Layers::name(int layer) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (layer < 0 || layer >= 32) return none;
    return table()[layer];
}

int Layers::index(const std::string& n) {
    // Otherwise an empty name would match the first free slot, 3 at startup.
    if (n.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (table()[i] == n) return i;
    return -1;
}

bool Layers::define(int layer, const std::string& n) {
    if (layer < 0 || layer >= 32 || n.empty()) return false;
    int existing = index(n);
    // Names stay unique: define(7, "Water") fails because index finds 4.
    if (existing >= 0 && existing != layer) return false;
    // A named slot accepts only its own name again.
    if (!table()[layer].empty() && table()[layer] != n) return false;
    table()[layer] = n;
    return true;
}

} // namespace eng
