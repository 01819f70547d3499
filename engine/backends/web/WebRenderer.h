#pragma once
// Draws a world's draw lists into the page's canvas with WebGL 2, the same way the desktop
// does: the letterboxed game area, each camera's clear, its quads cut and gathered into
// batches of one texture and blend mode by the shared DrawBatcher (pictures from atlas
// pages, so that a frame takes a few draws), texts from the glyph atlas, then the
// immediate-mode buttons, and last the frame hooks' overlays, over the game area and over
// the whole canvas. A lost WebGL context draws nothing until the browser gives it back;
// then every program, buffer, atlas page and the glyph atlas are made anew.
#include "engine/app/GuiTextFit.h"
#include "engine/backends/web/WebText.h"
#include "engine/backends/web/WebTextureCache.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Letterbox.h"
#include "engine/render/OverlayCanvas.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class FrameHooks;
class World;
struct DrawItem;
struct DrawList;
} // namespace engine

namespace engine::web {

class WebRenderer : public OverlayCanvas {
public:
    // Throws std::runtime_error when the canvas gives no WebGL 2 context.
    WebRenderer(const std::string& canvas, const std::string& fontFile);
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    void draw(World& world, const Letterbox& box, FrameHooks* hooks = nullptr);
    // Whether the WebGL context is lost (until the browser restores it).
    bool lost() const { return m_lost; }
    // Draw calls sent in the last frame.
    int drawCount() const { return m_draws; }

    // For overlays, while draw() runs: positions in pixels, origin top left, of the game
    // area (drawOverlay) or of the whole canvas (drawOnWindow).
    void fillRect(const Rect& rect, Color color) override;
    void outlineRect(const Rect& rect, Color color) override;
    void drawLabel(std::string_view text, Vec2 anchor, const TextStyle& style) override;
    GuiTextFit::Measure textMeasure() override;

private:
    void makeObjects();
    void clearArea(const DrawList& list, const Letterbox& box);
    void addItem(const DrawItem& item, const Letterbox& box);
    void drawArea(int x, int y, int width, int height, int drawableHeight);
    void flush();

    std::string m_canvas;
    int m_context = 0;
    bool m_lost = false;
    unsigned m_program = 0;
    unsigned m_vertexBuffer = 0, m_indexBuffer = 0;
    int m_areaUniform = -1, m_alphaOnlyUniform = -1;
    unsigned m_glyphs = 0;
    std::unique_ptr<WebTextureCache> m_textures; // made once the context is current
    DrawBatcher m_batcher;
    WebText m_text;
    int m_draws = 0;
    bool m_uploaded = false; // pictures went up in the last frame
};

} // namespace engine::web
