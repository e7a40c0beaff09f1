#include "engine/ui/Utf8.h"

namespace eng {

namespace {

// Reads one character at s[i]; sets its byte length (at least 1).
char32_t step(std::string_view s, size_t i, size_t& len) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    len = 1;
    if (c < 0x80) return c;
    size_t need;
    char32_t cp, least;
    if ((c & 0xE0) == 0xC0) {
        need = 1, cp = c & 0x1F, least = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        need = 2, cp = c & 0x0F, least = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        need = 3, cp = c & 0x07, least = 0x10000;
    } else {
        return kReplacementChar; // a stray continuation byte or an impossible lead byte
    }
    for (size_t k = 1; k <= need; ++k) {
        if (i + k >= s.size() || (b(i + k) & 0xC0) != 0x80) {
            len = k; // a cut-short sequence reads as one replacement
            return kReplacementChar;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementChar;
    len = need + 1;
    return cp;
}

} // namespace

std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0, len = 0; i < s.size(); i += len) out.push_back(step(s, i, len));
    return out;
}

size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0, len = 0; i < s.size(); i += len, ++n) step(s, i, len);
    return n;
}

std::string utf8Prefix(std::string_view s, size_t n) {
    size_t i = 0, len = 0;
    for (size_t k = 0; k < n && i < s.size(); ++k, i += len) step(s, i, len);
    return std::string(s.substr(0, i));
}

} // namespace eng
