#pragma once
// Draws the world with SDL_Renderer: each camera's draw list in depth order (a
// solid-colour camera first fills the game area with its background), sprites and
// meshes as textured or coloured quads, texts, and then the GUI's buttons as framed
// rectangles with their labels, each fitted into its button. The game area is the letterbox;
// the bars stay black. Consecutive quads go out in batches, one draw per texture (pictures
// share atlas pages). Frame hooks then draw their overlays over the game with the helpers
// below.
#include "engine/app/GuiTextFit.h"
#include "engine/backends/sdl/SdlTextRenderer.h"
#include "engine/backends/sdl/SdlTextureCache.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/render/OverlayCanvas.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class FrameHooks;
class World;
struct DrawItem;
struct DrawList;
} // namespace engine

namespace engine::sdl {

class SdlWindow;

class SdlRenderer : public OverlayCanvas {
public:
    // Prefers a hardware renderer with vsync and falls back to software; throws
    // std::runtime_error when neither can be made.
    explicit SdlRenderer(SdlWindow& window);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* handle() const { return m_renderer.get(); }
    bool vsync() const { return m_vsync; }
    // The drawable size in pixels.
    SDL_Point outputSize() const;

    // Draws the world's current draw lists, GUI buttons and the hooks' overlay;
    // present() shows them.
    void draw(World& world, const Letterbox& box, FrameHooks* hooks = nullptr);
    // For overlays, while draw() runs: positions in pixels, origin top left, of the game
    // area (drawOverlay) or of the whole drawable area (drawOnWindow).
    void fillRect(const Rect& rect, Color color) override;
    void outlineRect(const Rect& rect, Color color) override;
    void drawLabel(std::string_view text, Vec2 anchor, const TextStyle& style) override;
    GuiTextFit::Measure textMeasure() override;
    void present();
    // What is drawn now over the whole output, rows from the top.
    std::unique_ptr<Image> readPixels() const;
    // Writes what is drawn now to a PNG file; false (logged) when it cannot.
    bool saveScreenshot(const std::filesystem::path& file) const;

    const SdlTextureCache& textures() const { return m_textures; }
    // The draws sent to SDL (clears, batches, rectangles, text lines) since the last
    // draw() began: a whole frame once it is presented.
    int draws() const { return m_draws; }

private:
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };
    static SDL_Renderer* create(SdlWindow& window);

    void clearFrame(const std::vector<DrawList>& lists, const Letterbox& box);
    void clearArea(const DrawList& list, const Letterbox& box);
    void drawItem(const DrawItem& item, const Letterbox& box);
    void drawQuad(const DrawItem& item, const Letterbox& box);
    void drawText(const DrawItem& item, const Letterbox& box);
    // Sends the batched quads.
    void flush();
    void sendBatch(const DrawBatch& batch);

    // Declared first: the caches free their textures before the renderer goes.
    std::unique_ptr<SDL_Renderer, RendererDeleter> m_renderer;
    bool m_vsync = false;
    bool m_geometryRefused = false;
    int m_draws = 0;
    SdlTextureCache m_textures;
    SdlTextRenderer m_text;
    DrawBatcher m_batcher;
};

} // namespace engine::sdl
