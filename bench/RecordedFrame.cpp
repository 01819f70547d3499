/*
 * Turns a stream of SDL calls into data and back. Each recording method appends one variant to
 * m_calls, holding the renderer or texture state read at that moment and copies of the caller's
 * arrays; texture pointers are kept only as keys. readTextures() then fills m_pixels while the
 * recorded textures still exist, upload() turns those pixels into m_copies for the replaying
 * renderer, and draw() walks m_calls in order, swapping each recorded pointer for its copy. The
 * three steps must run in that order.
 */
#include "bench/RecordedFrame.h"

#include <cstring>
#include <type_traits>

namespace bench {
namespace {
// The stride is in bytes, so the element may sit inside a larger vertex struct: with stride 20,
// index 3 is read 60 bytes after base.
template <class T> const T* at(const void* base, int stride, int index) {
    return reinterpret_cast<const T*>(static_cast<const unsigned char*>(base) + index * stride);
}

// size is the width of one index in bytes; whatever is not 1 or 2 is read as int.
int indexAt(const void* indices, int size, int k) {
    if (size == 1) {
        return static_cast<const uint8_t*>(indices)[k];
    }
    if (size == 2) {
        return static_cast<const uint16_t*>(indices)[k];
    }
    return static_cast<const int*>(indices)[k];
}

void setPaint(SDL_Renderer* renderer, const SDL_Color& color, SDL_BlendMode blend) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_SetRenderDrawBlendMode(renderer, blend);
}
} // namespace

// Destroys the uploaded copies, so the replaying renderer must still be alive here unless
// release() ran earlier.
RecordedFrame::~RecordedFrame() {
    release();
}

RecordedFrame::Paint RecordedFrame::paint(SDL_Renderer* renderer) {
    Paint paint;
    SDL_GetRenderDrawColor(renderer, &paint.color.r, &paint.color.g, &paint.color.b,
                           &paint.color.a);
    SDL_GetRenderDrawBlendMode(renderer, &paint.blend);
    return paint;
}

// A null texture, as untextured triangles pass, keeps the defaults: no blending and white
// modulation.
RecordedFrame::Look RecordedFrame::look(SDL_Texture* texture) {
    Look look;
    look.texture = texture;
    if (texture) {
        SDL_GetTextureBlendMode(texture, &look.blend);
        SDL_GetTextureColorMod(texture, &look.mod.r, &look.mod.g, &look.mod.b);
        SDL_GetTextureAlphaMod(texture, &look.mod.a);
    }
    return look;
}

// Only the colour is kept, since SDL clears without regard to the blend mode.
void RecordedFrame::clear(SDL_Renderer* renderer) {
    m_calls.emplace_back(Clear{paint(renderer).color});
}

void RecordedFrame::fill(SDL_Renderer* renderer, const SDL_FRect* rects, int count) {
    m_calls.emplace_back(Fill{paint(renderer), std::vector<SDL_FRect>(rects, rects + count)});
}

void RecordedFrame::outline(SDL_Renderer* renderer, const SDL_FRect& rect) {
    m_calls.emplace_back(Outline{paint(renderer), rect});
}

void RecordedFrame::triangles(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy,
                              int xyStride, const SDL_Color* colors, int colorStride,
                              const float* uv, int uvStride, int vertices, const void* indices,
                              int indexCount, int indexSize) {
    // Both states are taken because SDL blends textured geometry by the texture's mode and
    // untextured geometry by the renderer's.
    Triangles call{look(texture), paint(renderer), {}, {}};
    call.vertices.resize(static_cast<size_t>(vertices));
    // Gathers the three separately strided streams into SDL_Vertex. Without uv the texture
    // coordinates stay at the zeros resize() gave them.
    for (int i = 0; i < vertices; ++i) {
        SDL_Vertex& vertex = call.vertices[static_cast<size_t>(i)];
        const float* position = at<float>(xy, xyStride, i);
        vertex.position = {position[0], position[1]};
        vertex.color = *at<SDL_Color>(colors, colorStride, i);
        if (uv) {
            const float* coordinate = at<float>(uv, uvStride, i);
            vertex.tex_coord = {coordinate[0], coordinate[1]};
        }
    }
    // Indices of any width are widened to int. Null indices leave the list empty, which send()
    // hands on as null so that the vertices are taken three by three in order.
    for (int k = 0; indices && k < indexCount; ++k) {
        call.indices.push_back(indexAt(indices, indexSize, k));
    }
    m_calls.emplace_back(std::move(call));
}

void RecordedFrame::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                         double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
    // The whole and centred flags remember that a pointer was null, which a zeroed rectangle or
    // point could not tell apart from a real one.
    Copy call{look(texture), source == nullptr, source ? *source : SDL_Rect{},   target,
              angle,         centre == nullptr, centre ? *centre : SDL_FPoint{}, flip};
    m_calls.emplace_back(call);
}

void RecordedFrame::viewport(const SDL_Rect* rect) {
    m_calls.emplace_back(Area{false, rect == nullptr, rect ? *rect : SDL_Rect{}});
}

void RecordedFrame::clip(const SDL_Rect* rect) {
    m_calls.emplace_back(Area{true, rect == nullptr, rect ? *rect : SDL_Rect{}});
}

// The pixels must go too: they are keyed by address, and readTextures() skips a known key, so a
// new texture at an old address would get the old image.
void RecordedFrame::reset() {
    release();
    m_calls.clear();
    m_pixels.clear();
}

bool RecordedFrame::readTextures(SDL_Renderer* renderer) {
    for (const Call& call : m_calls) {
        SDL_Texture* texture = nullptr;
        if (const auto* triangles = std::get_if<Triangles>(&call)) {
            texture = triangles->look.texture;
        } else if (const auto* copied = std::get_if<Copy>(&call)) {
            texture = copied->look.texture;
        }
        // Each texture is read once however many calls use it. The contains() test has to come
        // first, because m_pixels[texture] creates the entry.
        if (texture && !m_pixels.contains(texture) && !read(renderer, texture, m_pixels[texture])) {
            return false;
        }
    }
    return true;
}

// Copied unmodulated and unblended into a target texture of its size, whose pixels the
// renderer can read.
bool RecordedFrame::read(SDL_Renderer* renderer, SDL_Texture* texture, Pixels& pixels) {
    if (SDL_QueryTexture(texture, nullptr, nullptr, &pixels.width, &pixels.height) != 0) {
        return false;
    }
    SDL_GetTextureScaleMode(texture, &pixels.scale);
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                            SDL_TEXTUREACCESS_TARGET, pixels.width, pixels.height);
    if (!target) {
        return false;
    }
    // The texture's own look is set aside for the copy, or it would be baked into the pixels and
    // applied again at replay: alpha 200 under an alpha modulation of 128 would be stored as about
    // 100 and drawn as about 50.
    const Look before = look(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    pixels.rgba.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4);
    const bool ok = SDL_SetRenderTarget(renderer, target) == 0 &&
                    SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 &&
                    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                         pixels.rgba.data(), pixels.width * 4) == 0;
    // Runs whether or not the copy worked. It goes back to the default target, not to one set
    // before, so call this when the renderer is not drawing into a texture.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    SDL_SetTextureBlendMode(texture, before.blend);
    SDL_SetTextureColorMod(texture, before.mod.r, before.mod.g, before.mod.b);
    SDL_SetTextureAlphaMod(texture, before.mod.a);
    return ok;
}

bool RecordedFrame::upload(SDL_Renderer* renderer) {
    // Drops the copies of an earlier upload; m_pixels stays, so the same frame can be uploaded to
    // another renderer.
    release();
    for (const auto& [recorded, pixels] : m_pixels) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              pixels.width, pixels.height);
        if (!texture) {
            return false;
        }
        // Stored before the pixels are sent, so that release() also frees a texture whose update
        // failed.
        m_copies[recorded] = texture;
        SDL_SetTextureScaleMode(texture, pixels.scale);
        if (SDL_UpdateTexture(texture, nullptr, pixels.rgba.data(), pixels.width * 4) != 0) {
            return false;
        }
    }
    return true;
}

void RecordedFrame::release() {
    for (const auto& [recorded, texture] : m_copies) {
        SDL_DestroyTexture(texture);
    }
    // Emptying the map lets a second call, such as the destructor's, find nothing to destroy.
    m_copies.clear();
}

// Null both for untextured triangles and for a texture that has no uploaded copy.
SDL_Texture* RecordedFrame::replayed(SDL_Texture* recorded) const {
    const auto it = m_copies.find(recorded);
    return it == m_copies.end() ? nullptr : it->second;
}

// Set again before each textured call, as one texture may be drawn with several colours or blend
// modes in a frame.
void RecordedFrame::apply(const Look& look) const {
    SDL_Texture* texture = replayed(look.texture);
    if (texture) {
        SDL_SetTextureBlendMode(texture, look.blend);
        SDL_SetTextureColorMod(texture, look.mod.r, look.mod.g, look.mod.b);
        SDL_SetTextureAlphaMod(texture, look.mod.a);
    }
}

void RecordedFrame::draw(SDL_Renderer* renderer) const {
    for (const Call& call : m_calls) {
        send(renderer, call);
    }
}

void RecordedFrame::send(SDL_Renderer* renderer, const Call& call) const {
    // The last two branches take Area without naming it; a new call type without its own branch
    // would end up there and not compile unless it had the same members.
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, Clear>) {
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(renderer);
            } else if constexpr (std::is_same_v<T, Fill>) {
                setPaint(renderer, c.paint.color, c.paint.blend);
                SDL_RenderFillRectsF(renderer, c.rects.data(), static_cast<int>(c.rects.size()));
            } else if constexpr (std::is_same_v<T, Outline>) {
                setPaint(renderer, c.paint.color, c.paint.blend);
                SDL_RenderDrawRectF(renderer, &c.rect);
            } else if constexpr (std::is_same_v<T, Triangles>) {
                setPaint(renderer, c.paint.color, c.paint.blend);
                apply(c.look);
                SDL_RenderGeometry(renderer, replayed(c.look.texture), c.vertices.data(),
                                   static_cast<int>(c.vertices.size()),
                                   c.indices.empty() ? nullptr : c.indices.data(),
                                   static_cast<int>(c.indices.size()));
            } else if constexpr (std::is_same_v<T, Copy>) {
                apply(c.look);
                SDL_RenderCopyExF(renderer, replayed(c.look.texture), c.whole ? nullptr : &c.source,
                                  &c.target, c.angle, c.centred ? nullptr : &c.centre, c.flip);
            } else if (c.clip) {
                SDL_RenderSetClipRect(renderer, c.whole ? nullptr : &c.rect);
            } else {
                SDL_RenderSetViewport(renderer, c.whole ? nullptr : &c.rect);
            }
        },
        call);
}

} // namespace bench
