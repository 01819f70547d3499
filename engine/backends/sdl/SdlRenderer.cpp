#include "engine/backends/sdl/SdlRenderer.h"

#include "engine/app/Gui.h"
#include "engine/backends/sdl/SdlFrameHooks.h"
#include "engine/backends/sdl/SdlImageCodec.h"
#include "engine/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::sdl {
namespace {
constexpr Color kButtonFill{0.18f, 0.2f, 0.26f, 0.9f};
constexpr Color kButtonFrame{0.85f, 0.87f, 0.9f, 1};
constexpr Color kButtonLabel{1, 1, 1, 1};

Uint8 toByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

void setDrawColor(SDL_Renderer* renderer, Color c) {
    const SDL_Color color = toSdl(c);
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
    m_vsync = SDL_GetRendererInfo(m_renderer.get(), &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(m_renderer.get(), SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() = default;

SDL_Point SdlRenderer::outputSize() const {
    SDL_Point size{};
    SDL_GetRendererOutputSize(m_renderer.get(), &size.x, &size.y);
    return size;
}

void SdlRenderer::draw(World& world, const Letterbox& box, SdlFrameHooks* hooks) {
    SDL_Renderer* renderer = m_renderer.get();
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    const std::vector<DrawList>& lists = world.render().drawLists();
    // Without bars a first camera that clears with its colour clears the whole frame.
    if (box.hasBars() || lists.empty() ||
        lists.front().clearFlags != CameraClearFlags::SolidColor) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    const SDL_Rect area{box.x(), box.y(), box.width(), box.height()};
    SDL_RenderSetViewport(renderer, &area);
    const SDL_Rect clip{0, 0, box.width(), box.height()};
    SDL_RenderSetClipRect(renderer, &clip);
    for (const DrawList& list : lists) {
        clearArea(list, box);
        for (const DrawItem& item : list.items) {
            drawItem(item, box);
        }
    }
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
    m_text.endFrame();
}

void SdlRenderer::present() {
    SDL_RenderPresent(m_renderer.get());
}

void SdlRenderer::clearArea(const DrawList& list, const Letterbox& box) {
    if (list.clearFlags != CameraClearFlags::SolidColor) {
        return;
    }
    SDL_Renderer* renderer = m_renderer.get();
    Color background = list.background;
    background.a = 1;
    setDrawColor(renderer, background);
    // A clear is far cheaper than filling the same pixels, but it ignores the viewport.
    if (!box.hasBars()) {
        SDL_RenderClear(renderer);
        return;
    }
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
    const SdlTextureCache::Entry none;
    const SdlTextureCache::Entry& upload = item.image ? m_textures.texture(*item.image) : none;
    SDL_Texture* texture = upload.texture;
    if (item.image && !texture) {
        return;
    }
    if (item.repeat && texture) {
        RepeatedQuad::split(item.corners, item.uv, m_pieces);
    } else {
        m_pieces.assign(1, {item.corners, item.uv});
    }
    const SDL_Color color = toSdl(item.color);
    for (const TexturedQuad& piece : m_pieces) {
        addPiece(piece, color, box);
    }
    if (m_indices.empty()) { // wholly outside the game area
        m_vertices.clear();
        return;
    }
    flushGeometry(texture, color.a == 255 && (!item.image || upload.opaque));
}

void SdlRenderer::addPiece(const TexturedQuad& piece, SDL_Color color, const Letterbox& box) {
    const std::array<Vec2, 4> uv = {
        Vec2{piece.uv.left, piece.uv.top}, Vec2{piece.uv.right, piece.uv.top},
        Vec2{piece.uv.right, piece.uv.bottom}, Vec2{piece.uv.left, piece.uv.bottom}};
    m_polygon.clear();
    for (size_t i = 0; i < 4; ++i) {
        m_polygon.push_back({box.toArea(piece.corners[i]), uv[i]});
    }
    // Cut to the game area (with a margin): corners far outside the view could make the
    // renderer drop the whole quad.
    const auto w = static_cast<float>(box.width());
    const auto h = static_cast<float>(box.height());
    PolygonClip::toRect(m_polygon, -kClipMargin, -kClipMargin, w + kClipMargin, h + kClipMargin,
                        m_clipScratch);
    if (m_polygon.size() < 3) {
        return;
    }
    const int first = static_cast<int>(m_vertices.size());
    for (const ClipVertex& v : m_polygon) {
        // Clipping mixes coordinates inside 0..1; the clamp only catches rounding, which
        // would make the renderer refuse the whole batch.
        m_vertices.push_back({{v.position.x, v.position.y},
                              color,
                              {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}});
    }
    for (int k = 1; k + 1 < static_cast<int>(m_polygon.size()); ++k) {
        for (int corner : {0, k, k + 1}) {
            m_indices.push_back(first + corner);
        }
    }
}

// What lets nothing through is copied without blending, which costs a software renderer
// far less. Plain quads take the renderer's blend mode, which the other helpers expect
// to be blending.
void SdlRenderer::flushGeometry(SDL_Texture* texture, bool opaque) {
    SDL_Renderer* renderer = m_renderer.get();
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, blend);
    }
    const int drawn = SDL_RenderGeometry(renderer, texture, m_vertices.data(),
                                         static_cast<int>(m_vertices.size()), m_indices.data(),
                                         static_cast<int>(m_indices.size()));
    if (drawn != 0 && !m_geometryRefused) {
        m_geometryRefused = true; // said once, not sixty times a second
        Log::error(std::string("the renderer refused a picture: ") + SDL_GetError());
    }
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    m_vertices.clear();
    m_indices.clear();
}

void SdlRenderer::drawText(const DrawItem& item, const Letterbox& box) {
    if (!item.text) {
        return;
    }
    m_text.draw(*item.text, box.toArea(item.position),
                {item.fontSize, item.anchor, item.alignment, item.rotation, item.color});
}

void SdlRenderer::drawButtons(const Gui& gui) {
    for (const GuiButton& button : gui.buttons()) {
        fillRect(button.rect, kButtonFill);
        outlineRect(button.rect, kButtonFrame);
        const Vec2 centre{button.rect.x + button.rect.width / 2,
                          button.rect.y + button.rect.height / 2};
        const GuiTextFit::Fitted label =
            GuiTextFit::buttonLabel(button.rect, button.label, textMeasure());
        drawLabel(
            label.text, centre,
            {label.fontSize, TextAnchor::MiddleCenter, TextAlignment::Center, 0, kButtonLabel});
    }
}

void SdlRenderer::fillRect(const Rect& rect, Color color) {
    const SDL_FRect area = toSdl(rect);
    setDrawColor(m_renderer.get(), color);
    SDL_RenderFillRectF(m_renderer.get(), &area);
}

void SdlRenderer::outlineRect(const Rect& rect, Color color) {
    const SDL_FRect area = toSdl(rect);
    setDrawColor(m_renderer.get(), color);
    SDL_RenderDrawRectF(m_renderer.get(), &area);
}

void SdlRenderer::drawLabel(std::string_view text, Vec2 anchor, const TextStyle& style) {
    m_text.draw(text, anchor, style);
}

GuiTextFit::Measure SdlRenderer::textMeasure() {
    return
        [this](std::string_view line, float fontSize) { return m_text.lineWidth(line, fontSize); };
}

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
