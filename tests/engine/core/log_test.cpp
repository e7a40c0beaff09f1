// The log prints what it is given whole: control characters from names in files and
// scripts are written out as escapes, so a line is never cut short or split.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

struct EscapeCase {
    std::string text, oneLine, keepingBreaks;
};

TEST(Log, ControlCharactersAreWrittenOutAsEscapes) {
    const EscapeCase cases[] = {
        {"plain 'name' ünïcode", "plain 'name' ünïcode", "plain 'name' ünïcode"},
        {std::string("A\0B", 3), "A\\u0000B", "A\\u0000B"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd", "a\nb\\tc\\rd"},
        {"\x1b[31mred\x7f", "\\u001b[31mred\\u007f", "\\u001b[31mred\\u007f"},
        {"\xff\xfe", "\xff\xfe", "\xff\xfe"}, // not ours to judge: the dump replaces bad UTF-8
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(eng::printable(c.text), c.oneLine);
        EXPECT_EQ(eng::printable(c.text, true), c.keepingBreaks);
    }
}

TEST(Log, ALineWithANulIsKeptWhole) {
    eng::LogCapture log;
    eng::Log::error(std::string("no object 'A\0B' here", 20));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "no object 'A\\u0000B' here");
    EXPECT_EQ(eng::Log::history().back().text, "no object 'A\\u0000B' here");
}

} // namespace
