#pragma once
// What a backend offers the overlays drawn over its frame (ads, dialogs, toasts) and the
// immediate-mode buttons: filled and framed rectangles and labels, positions in pixels
// with the origin top left, and the widths its labels are drawn at, for fitting them into
// their boxes. Each backend's renderer is one, while its frame is drawn.
#include "engine/app/GuiTextFit.h"
#include "engine/base/Math.h"
#include "engine/render/TextStyle.h"

#include <string_view>

namespace engine {

class Gui;

class OverlayCanvas {
public:
    virtual ~OverlayCanvas() = default;

    virtual void fillRect(const Rect& rect, Color color) = 0;
    // A frame one pixel wide just inside the rectangle.
    virtual void outlineRect(const Rect& rect, Color color) = 0;
    virtual void drawLabel(std::string_view text, Vec2 anchor, const TextStyle& style) = 0;
    virtual GuiTextFit::Measure textMeasure() = 0;

    // The immediate-mode buttons of this frame: a framed panel each, its label fitted in.
    void drawButtons(const Gui& gui);
};

} // namespace engine
