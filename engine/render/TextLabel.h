#pragma once
// Draws a line (or lines) of text at its object: the anchor point of the text's box sits
// on the object's position; the font size is the line height in world units, scaled by
// the object's vertical scale.
#include "engine/render/Renderer.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/TextAnchor.h"

#include <string>

namespace engine {

class TextLabel : public Renderer {
public:
    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    float fontSize() const { return m_fontSize; }
    void setFontSize(float size) { m_fontSize = size; }
    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment alignment) { m_alignment = alignment; }
    TextAnchor anchor() const { return m_anchor; }
    void setAnchor(TextAnchor anchor) { m_anchor = anchor; }

    // Nothing to draw while the text is empty.
    bool fillDrawItem(const Camera::ViewMapping& view, DrawItem& item) const override;

private:
    std::string m_text;
    float m_fontSize = 0.1f;
    TextAlignment m_alignment = TextAlignment::Center;
    TextAnchor m_anchor = TextAnchor::MiddleCenter;
};

} // namespace engine
