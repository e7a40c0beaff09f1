#pragma once
// Walking UTF-8 text by characters (code points), for labels and typed-out dialogue.
// Malformed input never stops the walk: a cut-short sequence, a stray continuation
// byte and each byte of an overlong or surrogate form read as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

inline constexpr char32_t kReplacementChar = 0xFFFD;

std::vector<char32_t> decodeUtf8(std::string_view s);
// Number of characters.
size_t utf8Length(std::string_view s);
// The first `n` characters, cut on a character boundary.
std::string utf8Prefix(std::string_view s, size_t n);

} // namespace eng
