#pragma once
// The game's tiny built-in 5 × 7 pixel font for button labels and icons. Letters are
// upper case; lower case maps to them; characters without a glyph draw nothing.
#include <array>
#include <cstdint>
#include <string_view>

namespace content {

class PixelFont {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 7;
    // Cells between two glyphs.
    static constexpr int kSpacing = 1;

    // One bit per cell, bit 4 the leftmost column, row 0 at the top; all zero without a glyph.
    using Glyph = std::array<uint8_t, kRows>;

    static Glyph glyph(char c);
    static bool hasGlyph(char c);
    // Width of a text in cells (no trailing spacing).
    static int textColumns(std::string_view text);
};

} // namespace content
