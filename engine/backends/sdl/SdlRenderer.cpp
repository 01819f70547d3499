/*
 * Draws a frame of the world through SDL_Renderer, counting the draws it sends. draw() clears the
 * output, narrows the viewport to the game area, and walks the draw lists in order, gathering
 * quads in the batcher until something that draws directly forces a flush. Buttons and overlays
 * come after the last flush, so they lie on top. SDL's draw colour, blend mode, viewport and clip
 * persist between calls, and the methods here rely on blending being restored after each change.
 * present() then shows the result.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include "engine/app/Gui.h"
#include "engine/backends/FrameHooks.h"
#include "engine/backends/sdl/SdlImageCodec.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/world/World.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::sdl {
namespace {
constexpr Color kBars{0, 0, 0, 1};

void setDrawColor(SDL_Renderer* renderer, Color c) {
    const VertexColor color = DrawBatcher::toVertexColor(c);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
}

SDL_FRect toSdl(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
} // namespace

SDL_Renderer* SdlRenderer::create(SdlWindow& window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window.handle(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        // The software renderer is asked for without vsync, so a fallback here can leave the
        // display without frame pacing by the renderer.
        renderer = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    return renderer;
}

SdlRenderer::SdlRenderer(SdlWindow& window)
    : m_renderer(create(window)), m_textures(m_renderer.get()), m_text(m_renderer.get()) {
    SDL_RendererInfo info{};
    // Asks what was really granted, since the flags passed at creation do not show which renderer
    // was made.
    m_vsync = SDL_GetRendererInfo(m_renderer.get(), &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // SDL starts with blending off for fills; overlays with an alpha below 1 need it on.
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

SDL_Point SdlRenderer::outputSize() const {
    SDL_Point size{};
    SDL_GetRendererOutputSize(m_renderer.get(), &size.x, &size.y);
    return size;
}

void SdlRenderer::draw(World& world, const Letterbox& box, FrameHooks* hooks) {
    SDL_Renderer* renderer = m_renderer.get();
    m_draws = 0;
    // clearFrame() places the bars in whole-output coordinates, so the viewport and clip must be
    // reset before it runs.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    const std::vector<DrawList>& lists = world.render().drawLists();
    clearFrame(lists, box);
    const SDL_Rect area{box.x(), box.y(), box.width(), box.height()};
    SDL_RenderSetViewport(renderer, &area);
    // The clip is relative to the viewport set just before, hence its origin of 0, 0 rather than
    // the area's own corner.
    const SDL_Rect clip{0, 0, box.width(), box.height()};
    SDL_RenderSetClipRect(renderer, &clip);
    m_batcher.begin(static_cast<float>(box.width()), static_cast<float>(box.height()));
    for (size_t i = 0; i < lists.size(); ++i) {
        if (i > 0) { // the frame's clear is the first camera's
            clearArea(lists[i], box);
        }
        for (const DrawItem& item : lists[i].items) {
            drawItem(item, box);
        }
    }
    // Buttons are drawn directly, so quads still waiting in the batcher would otherwise land on
    // top of them.
    flush();
    drawButtons(world.gui());
    if (hooks) {
        hooks->drawOverlay(*this, box);
    }
    // SDL maps touch positions into the viewport as events arrive: leave the whole output
    // as the viewport, so touches stay relative to the window.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetViewport(renderer, nullptr);
    if (hooks) {
        hooks->drawOnWindow(*this, box);
    }
    // Comes after both hooks, so that labels they drew count as used in this frame and keep their
    // cached textures.
    m_text.endFrame();
}

void SdlRenderer::present() {
    SDL_RenderPresent(m_renderer.get());
}

// A first camera that clears with its colour clears the whole output, which costs far less
// than filling its game area, and the bars are then painted black; otherwise the whole
// output is cleared black.
void SdlRenderer::clearFrame(const std::vector<DrawList>& lists, const Letterbox& box) {
    SDL_Renderer* renderer = m_renderer.get();
    const bool coloured =
        !lists.empty() && lists.front().clearFlags == CameraClearFlags::SolidColor;
    Color background = coloured ? lists.front().background : kBars;
    background.a = 1;
    setDrawColor(renderer, background);
    SDL_RenderClear(renderer);
    ++m_draws;
    if (!coloured || !box.hasBars()) {
        return;
    }
    std::array<SDL_FRect, 4> bars{};
    int count = 0;
    // Empty bars are skipped. A game area 800 wide, centred in a 1000 by 600 output, leaves two
    // bars of 100 by 600, so count is 2. The array has room for four.
    for (const Rect& bar : box.bars()) {
        if (bar.width > 0 && bar.height > 0) {
            bars[static_cast<size_t>(count++)] = toSdl(bar);
        }
    }
    setDrawColor(renderer, kBars);
    // The bars are opaque, so they are copied without blending; blending is switched back on
    // straight after for the fills that follow.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectsF(renderer, bars.data(), count);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    ++m_draws;
}

void SdlRenderer::clearArea(const DrawList& list, const Letterbox& box) {
    // A later camera with other clear flags leaves the earlier cameras' picture standing beneath
    // its own.
    if (list.clearFlags != CameraClearFlags::SolidColor) {
        return;
    }
    // Quads of the earlier cameras must reach SDL before this fill, or they would be drawn over
    // it.
    flush();
    ++m_draws;
    SDL_Renderer* renderer = m_renderer.get();
    Color background = list.background;
    // The fill below blends, so a background alpha under 1 would let the earlier picture show
    // through.
    background.a = 1;
    setDrawColor(renderer, background);
    // A clear is far cheaper than filling the same pixels, but it ignores the viewport.
    if (!box.hasBars()) {
        SDL_RenderClear(renderer);
        return;
    }
    // The viewport is the game area here, so this rectangle starts at 0, 0 and leaves the bars
    // alone.
    const SDL_Rect whole{0, 0, box.width(), box.height()};
    SDL_RenderFillRect(renderer, &whole);
}

void SdlRenderer::drawItem(const DrawItem& item, const Letterbox& box) {
    if (item.kind == DrawKind::Text) {
        drawText(item, box);
    } else {
        drawQuad(item, box);
    }
}

void SdlRenderer::drawQuad(const DrawItem& item, const Letterbox& box) {
    const SdlTextureCache::Entry& upload =
        item.image ? m_textures.texture(*item.image) : m_textures.white();
    // An item whose image has no texture is left out, while an item without an image goes on as a
    // plain coloured quad.
    if (!upload.texture && item.image) {
        return;
    }
    // Repeating applies only when there is an image to repeat.
    BatchQuad quad{{}, item.uv, item.repeat && item.image, item.color};
    for (size_t i = 0; i < 4; ++i) {
        quad.corners[i] = box.toArea(item.corners[i]);
    }
    m_batcher.add(quad, {upload.texture, upload.region, upload.opaque});
}

// The batches refer to vertices and indices held by the batcher, so it is cleared only after all
// of them are sent. A second flush in a row then has nothing left to draw.
void SdlRenderer::flush() {
    for (const DrawBatch& batch : m_batcher.batches()) {
        sendBatch(batch);
    }
    m_batcher.clear();
}

// What lets nothing through is copied without blending, which costs a software renderer
// far less. Plain quads take the renderer's blend mode, which the other helpers expect
// to be blending.
void SdlRenderer::sendBatch(const DrawBatch& batch) {
    // The vertex colours are handed to SDL through a pointer cast, which needs both types to have
    // the same size.
    static_assert(sizeof(VertexColor) == sizeof(SDL_Color));
    SDL_Renderer* renderer = m_renderer.get();
    auto* texture = static_cast<SDL_Texture*>(const_cast<void*>(batch.texture));
    const SDL_BlendMode blend = batch.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, blend);
    }
    // The vertex pointer starts at the batch's first vertex, so SDL reads the batch's indices as
    // counted from there, not from the start of the whole vertex array.
    const BatchVertex* first = m_batcher.vertices().data() + batch.firstVertex;
    constexpr int stride = sizeof(BatchVertex);
    const int drawn = SDL_RenderGeometryRaw(renderer, texture, &first->position.x, stride,
                                            reinterpret_cast<const SDL_Color*>(&first->color),
                                            stride, &first->uv.x, stride, batch.vertexCount,
                                            m_batcher.indices().data() + batch.firstIndex,
                                            batch.indexCount, sizeof(int));
    ++m_draws;
    if (drawn != 0 && !m_geometryRefused) {
        m_geometryRefused = true; // said once, not sixty times a second
        Log::error(std::string("the renderer refused a picture: ") + SDL_GetError());
    }
    // Only a batch without a texture changed the renderer's own blend mode; a textured one set the
    // mode on its texture.
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::drawText(const DrawItem& item, const Letterbox& box) {
    if (!item.text) {
        return;
    }
    // Text goes straight to SDL, so quads listed before it are sent first to keep the draw order.
    flush();
    m_draws += m_text.draw(*item.text, box.toArea(item.position),
                           {item.fontSize, item.anchor, item.alignment, item.rotation, item.color});
}

void SdlRenderer::fillRect(const Rect& rect, Color color) {
    const SDL_FRect area = toSdl(rect);
    setDrawColor(m_renderer.get(), color);
    SDL_RenderFillRectF(m_renderer.get(), &area);
    ++m_draws;
}

void SdlRenderer::outlineRect(const Rect& rect, Color color) {
    const SDL_FRect area = toSdl(rect);
    setDrawColor(m_renderer.get(), color);
    SDL_RenderDrawRectF(m_renderer.get(), &area);
    ++m_draws;
}

void SdlRenderer::drawLabel(std::string_view text, Vec2 anchor, const TextStyle& style) {
    m_draws += m_text.draw(text, anchor, style);
}

// The returned function holds a pointer to this renderer and must not be called after it is gone.
GuiTextFit::Measure SdlRenderer::textMeasure() {
    return
        [this](std::string_view line, float fontSize) { return m_text.lineWidth(line, fontSize); };
}

// Needs a draw() since the last present(), as SDL does not keep the back buffer's contents after
// presenting. A 1280 by 720 output takes 3,686,400 bytes.
std::unique_ptr<Image> SdlRenderer::readPixels() const {
    SDL_Renderer* renderer = m_renderer.get();
    const SDL_Point size = outputSize();
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    // Relative to the viewport, which draw() leaves at the whole output.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             size.x * 4) != 0) {
        Log::error(std::string("cannot read the window's pixels: ") + SDL_GetError());
    }
    return std::make_unique<Image>(size.x, size.y, std::move(pixels));
}

bool SdlRenderer::saveScreenshot(const std::filesystem::path& file) const {
    return SdlImageCodec::savePng(*readPixels(), file);
}

} // namespace engine::sdl
