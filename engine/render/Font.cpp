/*
 * Turns font files and UTF-8 strings into positioned glyphs and packed coverage bitmaps. A Font
 * keeps the file's bytes and answers metric queries by scaling font units to pixels; layoutText
 * uses those metrics to break lines and place pens without rasterizing anything. GlyphAtlas asks
 * the font for a bitmap the first time a character is wanted at a size, then serves it from its
 * map. The font's id links the two, being part of the atlas key.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
std::atomic<uint64_t> s_nextFontId{1};
const char* const kSystemFonts = "/usr/share/fonts/truetype/dejavu/";
const char* const kDefaultFont = "DejaVuSans";
} // namespace

// Defined here so that the header needs no stb_truetype; the destructor also has to be in this
// file, where the type is complete.
struct Font::Info {
    stbtt_fontinfo info;
};

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, std::string& error) {
    std::shared_ptr<Font> f(new Font());
    // The bytes stay in data_ for the font's whole life because stb_truetype keeps a pointer to
    // them instead of copying.
    if (!readWholeFile(path, f->data_, 64u << 20) || f->data_.empty()) {
        error = "cannot read the font file '" + path + "'";
        return nullptr;
    }
    f->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->info, f->data_.data(), offset)) {
        error = "'" + path + "' is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->info_->info, &f->ascent_, &f->descent_, &f->lineGap_);
    f->path_ = path;
    // Taken only once loading has succeeded. Ids are not reused, so atlas entries of one font
    // cannot be mistaken for another's.
    f->id_ = s_nextFontId++;
    return f;
}

std::shared_ptr<Font> Font::named(std::string_view name, std::string& error) {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    std::string wanted = name.empty() ? std::string(kDefaultFont) : std::string(name);
    if (!isSafeAssetName(wanted)) {
        error = "bad font name '" + wanted + "'";
        return nullptr;
    }
    std::string path;
    if (!findAsset("fonts", wanted, {".ttf"}, path)) {
        std::string system = kSystemFonts + wanted;
        if (!std::filesystem::path(wanted).has_extension()) system += ".ttf";
        std::error_code ec;
        if (std::filesystem::is_regular_file(system, ec)) path = system;
    }
    // Keyed by the resolved path, so two names that lead to the same file share one Font. Failed
    // loads are not stored and are tried again on the next call.
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Font> f = load(path, error);
    if (f) cache[path] = f;
    return f;
}

// Pixels per font unit: with 2048 units to the em, 16 px gives 16 / 2048 = 0.0078125.
float Font::scale(float px) const { return stbtt_ScaleForMappingEmToPixels(&info_->info, px); }
float Font::ascent(float px) const { return static_cast<float>(ascent_) * scale(px); }
float Font::descent(float px) const { return static_cast<float>(descent_) * scale(px); }
// The descent is negative, so subtracting it adds its depth: 1900 - (-480) + 0 = 2380 units.
float Font::lineHeight(float px) const { return static_cast<float>(ascent_ - descent_ + lineGap_) * scale(px); }

float Font::advance(char32_t c, float px) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info_->info, static_cast<int>(c), &adv, &lsb);
    return static_cast<float>(adv) * scale(px);
}

float Font::kerning(char32_t a, char32_t b, float px) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->info, static_cast<int>(a), static_cast<int>(b))) *
           scale(px);
}

bool Font::rasterize(char32_t c, int px, std::vector<uint8_t>& bitmap, int& w, int& h, int& x0, int& y0) const {
    const float s = scale(static_cast<float>(px));
    int ix0, iy0, ix1, iy1;
    stbtt_GetCodepointBitmapBox(&info_->info, static_cast<int>(c), s, s, &ix0, &iy0, &ix1, &iy1);
    w = ix1 - ix0;
    h = iy1 - iy0;
    // Blank glyphs such as spaces have an empty box and end here, before x0 and y0 are written.
    if (w <= 0 || h <= 0 || w > 1024 || h > 1024) return false;
    bitmap.assign(static_cast<size_t>(w * h), 0);
    stbtt_MakeCodepointBitmap(&info_->info, bitmap.data(), w, h, w, s, s, static_cast<int>(c));
    x0 = ix0;
    y0 = iy0;
    return true;
}

TextLayout layoutText(const Font& font, std::string_view utf8, float px, const Rect& rect, int horizontal,
                      int vertical, bool wrap) {
    TextLayout out;
    out.lineHeight = font.lineHeight(px);
    const std::vector<char32_t> chars = decodeUtf8(utf8);
    const float maxWidth = rect.size().x;

    // Lines as ranges of characters, with their widths.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    // Kerning counts only between characters inside the range, matching how the pens advance
    // below, so alignment agrees with the placed glyphs.
    auto widthOf = [&](size_t b, size_t e) {
        float w = 0;
        for (size_t i = b; i < e; ++i) {
            w += font.advance(chars[i], px);
            if (i + 1 < e) w += font.kerning(chars[i], chars[i + 1], px);
        }
        return w;
    };
    size_t lineStart = 0;
    size_t i = 0;
    // Runs one step past the last character so that the end of the text closes a line as "\n"
    // does. Empty text therefore yields one empty line.
    while (i <= chars.size()) {
        if (i == chars.size() || chars[i] == U'\n') {
            // Within one hard line: break between words when wrapping.
            size_t b = lineStart;
            while (wrap && b < i && widthOf(b, i) > maxWidth) {
                size_t cut = i;
                // The last space at which the start still fits.
                size_t best = b;
                for (size_t k = b; k < i; ++k)
                    if (chars[k] == U' ' && widthOf(b, k) <= maxWidth) best = k;
                if (best == b) {
                    // One word longer than the line: keep it whole, up to the next space.
                    size_t k = b;
                    while (k < i && chars[k] != U' ') ++k;
                    cut = k;
                } else {
                    cut = best;
                }
                // What is left is a single word reaching the end of the hard line; the push after
                // the loop adds it whole.
                if (cut >= i) break;
                lines.push_back({b, cut, widthOf(b, cut)});
                b = cut + 1; // the space at the break is dropped
            }
            lines.push_back({b, i, widthOf(b, i)});
            lineStart = i + 1;
        }
        ++i;
    }

    const float blockHeight = out.lineHeight * static_cast<float>(lines.size());
    // The top edge of the block, y up. Three lines of 20 in a rectangle from 0 to 100 start at 100
    // (top), 50 + 30 = 80 (middle) or 0 + 60 = 60 (bottom).
    float top = rect.max.y;
    if (vertical == 1) top = rect.center().y + blockHeight * 0.5f;
    if (vertical == 2) top = rect.min.y + blockHeight;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = rect.min.x;
        if (horizontal == 1) x = rect.center().x - line.width * 0.5f;
        if (horizontal == 2) x = rect.max.x - line.width;
        // With top 80, ascent 15 and line height 20, the baselines fall at 65, 45 and 25.
        const float baseline = top - font.ascent(px) - out.lineHeight * static_cast<float>(l);
        out.lineWidths.push_back(line.width);
        for (size_t k = line.begin; k < line.end; ++k) {
            out.glyphs.push_back({chars[k], Vec2(x, baseline), static_cast<int>(l)});
            x += font.advance(chars[k], px);
            if (k + 1 < line.end) x += font.kerning(chars[k], chars[k + 1], px);
        }
    }
    return out;
}

GlyphAtlas::GlyphAtlas(int size) : size_(std::clamp(size, 64, 4096)) {
    pixels_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
}

const GlyphAtlas::Entry* GlyphAtlas::glyph(const Font& font, char32_t c, int px) {
    auto key = std::make_tuple(font.id(), c, px);
    auto it = entries_.find(key);
    // A zero width marks a glyph already found to have nothing to draw.
    if (it != entries_.end()) return it->second.w > 0 ? &it->second : nullptr;
    std::vector<uint8_t> bitmap;
    Entry e;
    if (!font.rasterize(c, px, bitmap, e.w, e.h, e.x0, e.y0)) {
        entries_[key] = Entry{}; // nothing to draw (a space), remembered
        return nullptr;
    }
    // Starts a new shelf below the tallest glyph of the current one. The extra pixel keeps an
    // empty gap between neighbours, so filtered sampling does not pick up the next glyph.
    if (shelfX_ + e.w + 1 > size_) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + e.h + 1 > size_ || e.w + 2 > size_) {
        if (!fullLogged_) Log::error("text: the glyph atlas is full; further new glyphs are not drawn");
        fullLogged_ = true;
        return nullptr;
    }
    e.x = shelfX_;
    e.y = shelfY_;
    for (int row = 0; row < e.h; ++row)
        std::copy_n(&bitmap[static_cast<size_t>(row * e.w)], e.w,
                    &pixels_[static_cast<size_t>((e.y + row) * size_ + e.x)]);
    shelfX_ += e.w + 1;
    shelfH_ = std::max(shelfH_, e.h);
    dirty_ = true;
    // Map nodes do not move on insertion and entries are not erased, so the returned pointer stays
    // valid as long as the atlas.
    return &(entries_[key] = e);
}

} // namespace eng
