#pragma once
// How a text label is laid out in lines, the same in every backend: the lines between its
// line breaks, and where a line of a given width starts inside the label's box.
#include "engine/render/TextAlignment.h"

#include <string_view>
#include <vector>

namespace engine {

class TextLines {
public:
    TextLines() = delete;

    // The text's lines, an empty one where two breaks meet or the text ends with one.
    static std::vector<std::string_view> split(std::string_view text);
    // Where a line of that width starts inside a box of the block's width.
    static float offset(TextAlignment alignment, float boxWidth, float lineWidth);
};

} // namespace engine
