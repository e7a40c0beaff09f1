#pragma once
// Key codes, as the game's data and on-screen key buttons name them: letters are their
// lower-case character codes (K 107, P 112, W 119, M 109), Space is 32, the arrows
// follow at 273. In scene data a key is written by name ("K", "Space", "UpArrow") or
// by number.
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h" // FieldCodec.h needs it complete

namespace eng {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
};

constexpr int kMaxKeyCode = 511;

// The name of a key, or an empty string for a code without one.
std::string keyName(KeyCode k);
// A name (any letter case) or a number 0..kMaxKeyCode.
bool parseKeyCode(std::string_view text, KeyCode& out);

template <> struct FieldCodec<KeyCode> {
    static void read(const nlohmann::json& j, KeyCode& v, LoadContext& ctx);
    static nlohmann::json write(KeyCode v);
};

} // namespace eng
