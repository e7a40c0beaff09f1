#pragma once
// Fonts (TrueType, through stb_truetype), the glyph atlas the renderer samples text
// from, and the layout of a label's text inside its rectangle. All of it is CPU work,
// so the layout is the same headless as on screen.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // A TrueType file. nullptr, with the reason, when it is not one.
    static std::shared_ptr<Font> load(const std::string& path, std::string& error);
    // By name: "" is the game's default (DejaVu Sans); other names are looked for in
    // assets/fonts/ and then among the system's DejaVu fonts. Cached.
    static std::shared_ptr<Font> named(std::string_view name, std::string& error);

    const std::string& path() const { return path_; }
    uint64_t id() const { return id_; }

    // Metrics at a pixel size (the em square's height in pixels).
    float ascent(float px) const;
    float descent(float px) const; // negative: below the baseline
    float lineHeight(float px) const;
    float advance(char32_t c, float px) const;
    float kerning(char32_t a, char32_t b, float px) const;

    // The glyph's coverage bitmap at a whole pixel size; x0, y0 place its top-left
    // corner relative to the pen on the baseline (y down, as bitmaps are stored).
    bool rasterize(char32_t c, int px, std::vector<uint8_t>& bitmap, int& w, int& h, int& x0, int& y0) const;

private:
    Font() = default;
    float scale(float px) const;

    std::string path_;
    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    uint64_t id_ = 0;
};

// One glyph of laid-out text: its character and the pen position on the baseline,
// in the rectangle's pixels (x right, y up).
struct PlacedGlyph {
    char32_t c = 0;
    Vec2 pen{0, 0};
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float lineHeight = 0;
};

// Lays `utf8` out in `rect` at `px` pixels: lines break at "\n" and, when `wrap` is
// set, between words that would run past the right edge (a single word longer than
// the line stays whole). `horizontal`: 0 left, 1 centre, 2 right; `vertical`: 0 top,
// 1 middle, 2 bottom.
TextLayout layoutText(const Font& font, std::string_view utf8, float px, const Rect& rect, int horizontal,
                      int vertical, bool wrap = true);

// Glyph bitmaps packed into one coverage texture, in shelves. Glyphs are added on
// first use; the renderer uploads the texture when it changed.
class GlyphAtlas {
public:
    struct Entry {
        int x = 0, y = 0, w = 0, h = 0; // in the atlas, y down
        int x0 = 0, y0 = 0;             // bitmap corner from the pen, y down
    };

    explicit GlyphAtlas(int size = 1024);

    // The glyph at a whole pixel size, added when new. nullptr when the atlas is full
    // (the glyph is then not drawn) or the font has no outline for it (spaces).
    const Entry* glyph(const Font& font, char32_t c, int px);

    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    bool dirty() const { return dirty_; }
    void clean() { dirty_ = false; }

private:
    int size_;
    std::vector<uint8_t> pixels_;
    std::map<std::tuple<uint64_t, char32_t, int>, Entry> entries_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    bool dirty_ = true;
    bool fullLogged_ = false;
};

} // namespace eng
