#pragma once
// Draws a world's draw lists into the page's canvas with WebGL 2, the same way the desktop
// does: the letterboxed game area, each camera's clear, its quads cut and gathered into
// batches of one texture and blend mode by the shared DrawBatcher (pictures from atlas
// pages, so that a frame takes a few draws), texts from the glyph atlas, then the
// immediate-mode buttons.
#include "engine/app/GuiTextFit.h"
#include "engine/backends/web/WebText.h"
#include "engine/backends/web/WebTextureCache.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Letterbox.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Gui;
class World;
struct DrawItem;
struct DrawList;
} // namespace engine

namespace engine::web {

class WebRenderer {
public:
    // Throws std::runtime_error when the canvas gives no WebGL 2 context.
    WebRenderer(const std::string& canvas, const std::string& fontFile);
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    void draw(World& world, const Letterbox& box);
    // Draw calls sent in the last frame.
    int drawCount() const { return m_draws; }
    GuiTextFit::Measure textMeasure() const;

private:
    void clearArea(const DrawList& list, const Letterbox& box);
    void addItem(const DrawItem& item, const Letterbox& box);
    void addRect(const Rect& rect, Color color);
    void drawButtons(const Gui& gui);
    void flush();

    int m_context = 0;
    unsigned m_program = 0;
    unsigned m_vertexBuffer = 0, m_indexBuffer = 0;
    int m_areaUniform = -1, m_alphaOnlyUniform = -1;
    unsigned m_glyphs = 0;
    std::unique_ptr<WebTextureCache> m_textures; // made once the context is current
    DrawBatcher m_batcher;
    WebText m_text;
    int m_draws = 0;
};

} // namespace engine::web
