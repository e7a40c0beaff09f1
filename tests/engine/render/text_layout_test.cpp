// Label text laid out in its rectangle: alignment, line breaks, wrapping between
// words, and the glyph atlas the renderer samples.
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/ui/Utf8.h"

namespace {

using eng::Rect;
using eng::Vec2;

std::shared_ptr<eng::Font> defaultFont() {
    std::string error;
    auto f = eng::Font::named("", error);
    EXPECT_NE(f, nullptr) << error;
    return f;
}

struct AlignCase {
    const char* name;
    int horizontal, vertical;
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, PlacesTheLineInTheRectangle) {
    auto font = defaultFont();
    ASSERT_NE(font, nullptr);
    const Rect r{Vec2(100, 200), Vec2(500, 300)};
    eng::TextLayout l = eng::layoutText(*font, "Play", 20, r, GetParam().horizontal, GetParam().vertical);
    ASSERT_EQ(l.glyphs.size(), 4u);
    ASSERT_EQ(l.lineWidths.size(), 1u);
    const float w = l.lineWidths[0];
    const float x0 = l.glyphs.front().pen.x;
    const float expectLeft = GetParam().horizontal == 0 ? 100 : GetParam().horizontal == 1 ? 300 - w / 2 : 500 - w;
    EXPECT_NEAR(x0, expectLeft, 0.01f) << GetParam().name;
    const float baseline = l.glyphs.front().pen.y;
    const float top = GetParam().vertical == 0   ? 300
                      : GetParam().vertical == 1 ? 250 + l.lineHeight / 2
                                                 : 200 + l.lineHeight;
    EXPECT_NEAR(baseline, top - font->ascent(20), 0.01f) << GetParam().name;
    // Pens move right along the line.
    for (size_t i = 1; i < l.glyphs.size(); ++i) EXPECT_GT(l.glyphs[i].pen.x, l.glyphs[i - 1].pen.x);
}

INSTANTIATE_TEST_SUITE_P(Nine, Alignment,
                         ::testing::Values(AlignCase{"UpperLeft", 0, 0},
                                           AlignCase{"MiddleCenter", 1, 1},
                                           AlignCase{"LowerRight", 2, 2},
                                           AlignCase{"UpperCenter", 1, 0},
                                           AlignCase{"MiddleRight", 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, BreaksAtNewlinesAndWrapsBetweenWordsWithinTheWidth) {
    auto font = defaultFont();
    ASSERT_NE(font, nullptr);
    const float px = 20;
    const float wordWidth = font->advance(U'w', px) * 4; // roughly one 4-letter word
    const Rect narrow{Vec2(0, 0), Vec2(wordWidth * 2.2f, 500)};
    eng::TextLayout l = eng::layoutText(*font, "wwww wwww wwww\nab", px, narrow, 0, 0);
    ASSERT_EQ(l.lineWidths.size(), 3u); // "wwww wwww" | "wwww" | "ab"
    for (float w : l.lineWidths) EXPECT_LE(w, narrow.size().x + 0.01f);
    EXPECT_EQ(l.glyphs.back().line, 2);
    // The space at a break is dropped; every letter is kept.
    EXPECT_EQ(l.glyphs.size(), 4u + 1 + 4 + 4 + 2);
    // Lines go down by one line height.
    float y0 = l.glyphs.front().pen.y, y2 = l.glyphs.back().pen.y;
    EXPECT_NEAR(y0 - y2, 2 * l.lineHeight, 0.01f);

    // Without wrapping, or with a word longer than the line, nothing is split.
    EXPECT_EQ(eng::layoutText(*font, "wwww wwww", px, narrow, 0, 0, false).lineWidths.size(), 1u);
    const Rect tiny{Vec2(0, 0), Vec2(5, 100)};
    EXPECT_EQ(eng::layoutText(*font, "longword", px, tiny, 0, 0).lineWidths.size(), 1u);
}

TEST(TextLayout, BrokenUtf8StillLaysOutAndAnEmptyStringGivesNothing) {
    auto font = defaultFont();
    ASSERT_NE(font, nullptr);
    eng::TextLayout l = eng::layoutText(*font, "a\xC3", 20, Rect{Vec2(0), Vec2(100, 100)}, 0, 0);
    ASSERT_EQ(l.glyphs.size(), 2u);
    EXPECT_EQ(l.glyphs[1].c, eng::kReplacementChar);
    EXPECT_TRUE(eng::layoutText(*font, "", 20, Rect{Vec2(0), Vec2(100, 100)}, 1, 1).glyphs.empty());
}

TEST(GlyphAtlas, PacksEachGlyphOnceWithoutOverlapAndSkipsBlanks) {
    auto font = defaultFont();
    ASSERT_NE(font, nullptr);
    eng::GlyphAtlas atlas(128);
    const auto* a = atlas.glyph(*font, U'A', 24);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(atlas.glyph(*font, U'A', 24), a);
    EXPECT_EQ(atlas.glyph(*font, U' ', 24), nullptr);
    const auto* b = atlas.glyph(*font, U'B', 24);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->x >= a->x + a->w || b->y >= a->y + a->h); // side by side or on a new shelf
    // Coverage was written where the glyph sits.
    int ink = 0;
    for (int y = a->y; y < a->y + a->h; ++y)
        for (int x = a->x; x < a->x + a->w; ++x) ink += atlas.pixels()[static_cast<size_t>(y * 128 + x)] > 128;
    EXPECT_GT(ink, 10);
    // A full atlas refuses new glyphs instead of writing past its end.
    int added = 0;
    for (char32_t c = U'a'; c <= U'z'; ++c) added += atlas.glyph(*font, c, 60) != nullptr;
    EXPECT_LT(added, 26);
}

TEST(Fonts, AMissingFontIsAnErrorNamingTheFile) {
    std::string error;
    EXPECT_EQ(eng::Font::named("NoSuchFace", error), nullptr);
    EXPECT_NE(error.find("fonts/NoSuchFace.ttf"), std::string::npos) << error;
    EXPECT_EQ(eng::Font::named("../../etc/passwd", error), nullptr);
}

} // namespace
