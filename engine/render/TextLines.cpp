/*
 * Splits text at its line breaks and gives each line's start within the box.
 */
#include "engine/render/TextLines.h"

#include <algorithm>

namespace engine {

std::vector<std::string_view> TextLines::split(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The equality yields the last empty line: "a\n" has size 2, so start 2 still adds one. Empty
    // text gives one empty line.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

float TextLines::offset(TextAlignment alignment, float boxWidth, float lineWidth) {
    switch (alignment) {
    case TextAlignment::Left:
        return 0;
    case TextAlignment::Center:
        return (boxWidth - lineWidth) / 2;
    case TextAlignment::Right:
        return boxWidth - lineWidth;
    }
    return 0;
}

} // namespace engine
