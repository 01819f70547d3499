/*
 * Breaks a text into lines and looks for a font size at which those lines fit a box. fit() tries a
 * size, has wrap() lay the text out at it, measures the lines and shrinks the size for the next
 * try; wrap() cuts the text with words() and, where a word is too wide, pieces(). buttonLabel() is
 * fit() with a box and a largest size derived from the button. The views that words() and pieces()
 * return point into the caller's text, so they hold only while that text lives.
 */
#include "engine/app/GuiTextFit.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Bounds the search: forty shrinks by the least step alone would leave about 0.13 of the starting
// size (0.95 to the power 40).
constexpr int kMostTries = 40;
// Each try shrinks by at least this much, and by what the overflow suggests.
constexpr float kLeastShrink = 0.95f;
// A factor, so the lower number is the bigger step. Smaller text may wrap into fewer lines, so the
// overflow measured at the old size can overstate the cut needed.
constexpr float kMostShrink = 0.5f;

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    size_t start = 0;
    while (start < text.size()) {
        // With no space left find() gives npos, which min() turns into the end of the text.
        const size_t end = std::min(text.find(' ', start), text.size());
        // Leading, trailing and doubled spaces give empty stretches, which are dropped here.
        if (end > start) {
            result.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return result;
}

// A word cut where it may break when it must: before a capital after a small letter and
// before an underscore ("More|Games", "r|_ig|_Show").
std::vector<std::string_view> pieces(std::string_view word) {
    std::vector<std::string_view> result;
    size_t start = 0;
    // Starting at 1 keeps word[i - 1] valid and lets a leading capital or underscore stay with its
    // piece.
    for (size_t i = 1; i < word.size(); ++i) {
        const bool camel = std::isupper(static_cast<unsigned char>(word[i])) &&
                           std::islower(static_cast<unsigned char>(word[i - 1]));
        if (camel || word[i] == '_') {
            result.push_back(word.substr(start, i - start));
            start = i;
        }
    }
    result.push_back(word.substr(start));
    return result;
}

} // namespace

std::vector<std::string> GuiTextFit::wrap(std::string_view text, float width, float fontSize,
                                          const Measure& measure) {
    std::vector<std::string> lines;
    for (std::string_view word : words(text)) {
        if (!lines.empty()) {
            std::string longer = lines.back() + " ";
            longer += word;
            if (measure(longer, fontSize) <= width) {
                lines.back() = std::move(longer);
                continue;
            }
        }
        if (measure(word, fontSize) <= width) {
            lines.emplace_back(word);
            continue;
        }
        // Too wide for a line of its own: its pieces share lines as they fit.
        bool fresh = true;
        // The first piece opens a new line even if the previous one has room, and the word after
        // this one may join the last piece's line.
        for (std::string_view piece : pieces(word)) {
            if (!fresh && measure(lines.back() + std::string(piece), fontSize) <= width) {
                lines.back() += piece;
            } else {
                lines.emplace_back(piece);
            }
            fresh = false;
        }
    }
    return lines;
}

GuiTextFit::Fitted GuiTextFit::fit(std::string_view text, Vec2 box, float largest,
                                   const Measure& measure) {
    float size = std::max(largest, kSmallest);
    std::vector<std::string> lines;
    for (int attempt = 0; attempt < kMostTries; ++attempt) {
        lines = wrap(text, box.x, size, measure);
        float widest = 0;
        for (const std::string& line : lines) {
            widest = std::max(widest, measure(line, size));
        }
        const float tall = static_cast<float>(lines.size()) * size;
        if ((widest <= box.x && tall <= box.y) || size <= kSmallest) {
            break;
        }
        const float over =
            std::min(widest > 0 ? box.x / widest : 1.0f, tall > 0 ? box.y / tall : 1.0f);
        size = std::max(size * std::clamp(over * 0.999f, kMostShrink, kLeastShrink), kSmallest);
    }
    Fitted fitted{{}, size, static_cast<int>(lines.size())};
    for (const std::string& line : lines) {
        fitted.text += (fitted.text.empty() ? "" : "\n") + line;
    }
    return fitted;
}

// The margin comes off both ends in both directions: a 200 by 50 button gives a box of 176 by 44.
Vec2 GuiTextFit::buttonLabelBox(const Rect& button) {
    return {button.width * (1 - 2 * kButtonMargin), button.height * (1 - 2 * kButtonMargin)};
}

GuiTextFit::Fitted GuiTextFit::buttonLabel(const Rect& button, std::string_view label,
                                           const Measure& measure) {
    return fit(label, buttonLabelBox(button), button.height * kButtonLabelShare, measure);
}

} // namespace engine
