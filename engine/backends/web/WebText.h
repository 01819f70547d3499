#pragma once
// Texts for the browser build: the bundled font rasterised once with stb_truetype into a
// glyph atlas (printable ASCII and Latin-1), each text drawn as one quad per glyph through
// the frame's batcher, scaled from the atlas size to the text's line height (small texts
// from the atlas's mipmaps, so that thin strokes do not drop out).
#include "engine/base/Math.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/TextStyle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::web {

class WebText {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakedHeight = 64.0f; // pixels of one line in the atlas
    // Empty pixels around each glyph, so that the atlas's smaller mipmap levels, which
    // small texts are drawn from, do not mix neighbouring glyphs down to 1/8 of the size.
    static constexpr int kPadding = 8;
    static constexpr int kFirst = 32;
    static constexpr int kCount = 224; // U+0020 .. U+00FF

    // False when the font file cannot be read: texts are then not drawn.
    bool load(const std::string& fontFile);
    bool loaded() const { return !m_glyphs.empty(); }
    // The atlas, one byte of coverage per pixel.
    const std::vector<uint8_t>& atlas() const { return m_atlas; }

    // Adds the text's glyph quads (anchor in drawing-area pixels, origin top left).
    void add(DrawBatcher& batcher, const BatchTexture& atlas, std::string_view text, Vec2 anchor,
             const TextStyle& style) const;
    float lineWidth(std::string_view line, float fontSize) const;

private:
    struct Glyph {
        float u0, v0, u1, v1; // in the atlas, 0..1
        float x0, y0, x1, y1; // from the pen on the baseline, atlas pixels
        float advance;
    };
    const Glyph* glyph(uint32_t codepoint) const;
    static std::vector<uint32_t> codepoints(std::string_view line);

    std::vector<uint8_t> m_atlas;
    std::vector<Glyph> m_glyphs;
    float m_ascent = 0;
};

} // namespace engine::web
