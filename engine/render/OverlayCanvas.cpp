/*
 * Draws each button of the frame through the canvas's own virtual calls, so one routine serves
 * every backend; panel, frame and label go in that order, as later drawing covers earlier.
 */
#include "engine/render/OverlayCanvas.h"

#include "engine/app/Gui.h"

namespace engine {
namespace {
constexpr Color kButtonFill{0.18f, 0.2f, 0.26f, 0.9f};
constexpr Color kButtonFrame{0.85f, 0.87f, 0.9f, 1};
constexpr Color kButtonLabel{1, 1, 1, 1};
} // namespace

void OverlayCanvas::drawButtons(const Gui& gui) {
    for (const GuiButton& button : gui.buttons()) {
        const Rect& r = button.rect;
        fillRect(r, kButtonFill);
        outlineRect(r, kButtonFrame);
        // Fitted with this canvas's own text widths.
        const GuiTextFit::Fitted label = GuiTextFit::buttonLabel(r, button.label, textMeasure());
        drawLabel(label.text, {r.x + r.width / 2, r.y + r.height / 2},
                  TextStyle::centred(label.fontSize, kButtonLabel));
    }
}

} // namespace engine
