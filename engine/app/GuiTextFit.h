#pragma once
// Fits a text into a box: the largest font size, up to a limit, at which the text, broken
// into lines where it must be, is no wider than the box and its lines no taller. Widths come from
// the backend that draws the text, so what is fitted is what is drawn. Button labels and dialog
// texts use it.
#include "engine/base/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GuiTextFit {
public:
    // Width in pixels of one line of text at a font size (its line height in pixels).
    using Measure = std::function<float(std::string_view line, float fontSize)>;

    struct Fitted {
        std::string text; // lines separated by '\n'
        float fontSize = 0;
        int lines = 0;
    };

    // The smallest font size fitted; a text that does not fit at it overflows.
    static constexpr float kSmallest = 1.0f;
    // A button's label: inside its frame with a margin, at most half its height.
    static constexpr float kButtonMargin = 0.06f; // of the width, each side
    static constexpr float kButtonLabelShare = 0.5f;

    static Fitted fit(std::string_view text, Vec2 box, float largest, const Measure& measure);
    // The box a button's label is fitted into, centred in the button.
    static Vec2 buttonLabelBox(const Rect& button);
    static Fitted buttonLabel(const Rect& button, std::string_view label, const Measure& measure);

    // The text's words put on lines no wider than `width` at that size, each line as full
    // as it can be. A word wider than a line breaks before a capital that follows a small
    // letter or before an underscore; what still does not fit overflows its line.
    static std::vector<std::string> wrap(std::string_view text, float width, float fontSize,
                                         const Measure& measure);
};

} // namespace engine
