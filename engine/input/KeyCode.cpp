/*
 * Translates key codes to names and back through one table, built on first use, and uses it to
 * read and write keys in scene data. Names are tried first both ways and numbers are the fallback,
 * so a code without a name is still saved, as a plain number.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

namespace eng {

namespace {

const std::vector<std::pair<KeyCode, std::string>>& names() {
    static const std::vector<std::pair<KeyCode, std::string>> table = [] {
        std::vector<std::pair<KeyCode, std::string>> t = {
            {KeyCode::Backspace, "Backspace"},
            {KeyCode::Tab, "Tab"},
            {KeyCode::Return, "Return"},
            {KeyCode::Escape, "Escape"},
            {KeyCode::Space, "Space"},
            {KeyCode::Delete, "Delete"},
            {KeyCode::UpArrow, "UpArrow"},
            {KeyCode::DownArrow, "DownArrow"},
            {KeyCode::RightArrow, "RightArrow"},
            {KeyCode::LeftArrow, "LeftArrow"},
            {KeyCode::RightShift, "RightShift"},
            {KeyCode::LeftShift, "LeftShift"},
            {KeyCode::RightControl, "RightControl"},
            {KeyCode::LeftControl, "LeftControl"},
        };
        // Digits and letters are computed from their character codes: 5 gives code 53, named
        // "Alpha5", and 'k' gives code 107, named "K".
        for (int d = 0; d <= 9; ++d) t.emplace_back(static_cast<KeyCode>(48 + d), "Alpha" + std::to_string(d));
        for (int c = 'a'; c <= 'z'; ++c)
            t.emplace_back(static_cast<KeyCode>(c), std::string(1, static_cast<char>(std::toupper(c))));
        return t;
    }();
    return table;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string keyName(KeyCode k) {
    for (const auto& [code, name] : names())
        if (code == k) return name;
    return {};
}

// On failure out keeps its old value.
bool parseKeyCode(std::string_view text, KeyCode& out) {
    for (const auto& [code, name] : names())
        if (sameName(text, name)) {
            out = code;
            return true;
        }
    int v = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "12x" stops early and fails, and an empty text fails too.
    // "5" means code 5, not the key Alpha5, which is code 53.
    if (ec != std::errc() || end != text.data() + text.size() || v < 0 || v > kMaxKeyCode) return false;
    out = static_cast<KeyCode>(v);
    return true;
}

void FieldCodec<KeyCode>::read(const nlohmann::json& j, KeyCode& v, LoadContext& ctx) {
    if (j.is_string()) {
        if (!parseKeyCode(j.get_ref<const std::string&>(), v)) ctx.fail("unknown key '" + j.get<std::string>() + "'");
        return;
    }
    int n = 0;
    FieldCodec<int>::read(j, n, ctx);
    if (n < 0 || n > kMaxKeyCode) ctx.fail("key code out of range");
    v = static_cast<KeyCode>(n);
}

nlohmann::json FieldCodec<KeyCode>::write(KeyCode v) {
    std::string n = keyName(v);
    if (n.empty()) return static_cast<int>(v);
    return n;
}

} // namespace eng
