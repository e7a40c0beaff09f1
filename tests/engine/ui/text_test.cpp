// Walking UTF-8 label text by characters.
#include <gtest/gtest.h>

#include "engine/ui/Utf8.h"

using namespace eng;

namespace {

// Checks that decoding, counting and cutting UTF-8 agree on what one character is, with malformed
// input giving replacement characters instead of stopping the walk.
struct Utf8Case {
    const char* name;
    std::string text;
    std::vector<char32_t> chars;
};

TEST(Utf8, DecodesCharactersAndReplacesMalformedBytes) {
    const char32_t R = kReplacementChar;
    // Some literals are split because a hex escape would swallow a following 'a' or 'b'. A
    // cut-short but valid start yields one replacement, while bytes that can't begin a valid
    // sequence yield one each.
    const Utf8Case cases[] = {
        {"Ascii", "Tip\n", {'T', 'i', 'p', '\n'}},
        {"TwoThreeFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB6", {0xE9, 0x20AC, 0x1F436}},
        {"CutShortAtTheEnd", "a\xE2\x82", {'a', R}},
        {"CutShortBeforeAscii",
         "\xE2\x82"
         "b",
         {R, 'b'}},
        {"StrayContinuation",
         "\x80"
         "a",
         {R, 'a'}},
        {"Overlong", "\xC0\xAF", {R, R}},
        {"Surrogate", "\xED\xA0\x80", {R, R, R}},
        {"PastTheLastPlane", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"Empty", "", {}},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.text), c.chars) << c.name;
        EXPECT_EQ(utf8Length(c.text), c.chars.size()) << c.name;
    }
}

TEST(Utf8, PrefixCutsOnCharacterBoundaries) {
    const std::string s = "h\xC3\xA9llo \xF0\x9F\x90\xB6!";
    EXPECT_EQ(utf8Prefix(s, 0), "");
    // Counts characters, not bytes: two characters here take three bytes.
    EXPECT_EQ(utf8Prefix(s, 2), "h\xC3\xA9");
    EXPECT_EQ(utf8Prefix(s, 7), "h\xC3\xA9llo \xF0\x9F\x90\xB6");
    EXPECT_EQ(utf8Prefix(s, 99), s);
}

} // namespace
