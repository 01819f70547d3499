/*
 * Bakes one range of a font's characters into a single-channel atlas and lays out texts as
 * textured quads from it. load() must come first and run once, since it appends to the glyph
 * table; until then lineWidth() gives 0 and add() draws nothing. Glyph sizes are kept in pixels at
 * the baked height and scaled to the asked font size. add() places its rows with lineWidth(), so
 * measured and drawn widths agree.
 */
#include "engine/backends/web/WebText.h"

#include "engine/base/Log.h"
#include "engine/render/TextLines.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>

namespace engine::web {

bool WebText::load(const std::string& fontFile) {
    std::vector<unsigned char> font;
    std::ifstream in(fontFile, std::ios::binary | std::ios::ate);
    // The file is opened at its end, so tellg() gives its size. A missing, empty or half-read file
    // leaves the buffer empty and ends in the one error below.
    if (const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1; size > 0) {
        font.resize(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(font.data()), size)) {
            font.clear();
        }
    }
    stbtt_fontinfo info{};
    if (font.empty() || !stbtt_InitFont(&info, font.data(), 0)) {
        Log::error("cannot read the font " + fontFile + ": texts are not drawn");
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m_ascent = static_cast<float>(ascent) * scale;
    m_atlas.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack{};
    stbtt_PackBegin(&pack, m_atlas.data(), kAtlasSize, kAtlasSize, 0, kPadding, nullptr);
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int done =
        stbtt_PackFontRange(&pack, font.data(), 0, kBakedHeight, kFirst, kCount, packed.data());
    stbtt_PackEnd(&pack);
    if (!done) {
        Log::error("the font " + fontFile + " does not fit its glyph atlas");
    }
    const auto size = static_cast<float>(kAtlasSize);
    for (const stbtt_packedchar& c : packed) {
        // The atlas corners become texture coordinates from 0 to 1, while the offsets stay in
        // baked pixels, measured from the pen and the baseline.
        m_glyphs.push_back({c.x0 / size, c.y0 / size, c.x1 / size, c.y1 / size, c.xoff, c.yoff,
                            c.xoff2, c.yoff2, c.xadvance});
    }
    return true;
}

std::vector<uint32_t> WebText::codepoints(std::string_view line) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        // The lead byte tells the length, and a mask keeps its payload bits. For the bytes C3 A9
        // the length is 2, the mask 1F leaves 3, and (3 << 6) | 29 gives E9, all in hex.
        const int length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 4;
        uint32_t code = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (int k = 1; k < length && i + k < line.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3f);
        }
        out.push_back(code);
        i += static_cast<size_t>(length);
    }
    return out;
}

const WebText::Glyph* WebText::glyph(uint32_t codepoint) const {
    if (codepoint < kFirst || codepoint >= kFirst + kCount) {
        // The question mark must itself lie in the baked range, or the index below would leave the
        // table.
        codepoint = '?';
    }
    return &m_glyphs[codepoint - kFirst];
}

float WebText::lineWidth(std::string_view line, float fontSize) const {
    // Written as a negation so that a NaN size is refused too.
    if (!loaded() || !(fontSize > 0)) {
        return 0;
    }
    float width = 0;
    for (const uint32_t code : codepoints(line)) {
        width += glyph(code)->advance;
    }
    return width * fontSize / kBakedHeight;
}

void WebText::add(DrawBatcher& batcher, const BatchTexture& atlas, std::string_view text,
                  Vec2 anchor, const TextStyle& style) const {
    if (!loaded() || text.empty() || !(style.fontSize > 0)) {
        return;
    }
    const float scale = style.fontSize / kBakedHeight;
    const std::vector<std::string_view> rows = TextLines::split(text);
    float boxWidth = 0;
    for (std::string_view row : rows) {
        boxWidth = std::max(boxWidth, lineWidth(row, style.fontSize));
    }
    const float boxHeight = static_cast<float>(rows.size()) * style.fontSize;
    const auto anchorIndex = static_cast<int>(style.anchor);
    // The anchor's index counts three columns by three rows: index 5 gives column 2 and row 1,
    // which moves the box left by its whole width and up by half its height.
    const float left = anchor.x - static_cast<float>(anchorIndex % 3) * boxWidth / 2;
    const float top = anchor.y - static_cast<float>(anchorIndex / 3) * boxHeight / 2;
    // Counter-clockwise on the screen is clockwise-looking on the downward y axis.
    const float angle = -style.rotation * 3.14159265f / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    // Turns a point about the anchor: with a rotation of 90, a point 10 to the right of it lands
    // 10 above it.
    const auto turned = [&](Vec2 p) {
        const Vec2 d{p.x - anchor.x, p.y - anchor.y};
        return Vec2{anchor.x + d.x * c - d.y * s, anchor.y + d.x * s + d.y * c};
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        float pen =
            left + TextLines::offset(style.alignment, boxWidth, lineWidth(rows[i], style.fontSize));
        // Rows are one font size apart, so at size 20 the third row's baseline lies 40 below the
        // first.
        const float baseline = top + static_cast<float>(i) * style.fontSize + m_ascent * scale;
        for (const uint32_t code : codepoints(rows[i])) {
            const Glyph& g = *glyph(code);
            // A glyph without ink, such as a space, adds no quad but still moves the pen.
            if (g.x1 > g.x0) {
                const float x0 = pen + g.x0 * scale, x1 = pen + g.x1 * scale;
                const float y0 = baseline + g.y0 * scale, y1 = baseline + g.y1 * scale;
                BatchQuad quad;
                quad.corners = {turned({x0, y0}), turned({x1, y0}), turned({x1, y1}),
                                turned({x0, y1})};
                quad.uv = UvRect{g.u0, g.v0, g.u1, g.v1};
                quad.color = style.color;
                batcher.add(quad, atlas);
            }
            pen += g.advance * scale;
        }
    }
}

} // namespace engine::web
