/*
 * Creates and fills the SDL textures that the TextureAtlas base asks for through createPage,
 * fillPage and createAlone. The base is constructed with the renderer's texture size limit, and a
 * page is a square of pageSize(). New textures go through keep into m_textures, which owns them
 * until the cache is destroyed. Callers get the raw pointer as an opaque const void*, which
 * sdlTexture turns back for an upload.
 */
#include "engine/backends/sdl/SdlTextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <string>

namespace engine::sdl {
namespace {
// A renderer without a limit says 0.
int largestTexture(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return 0;
    }
    const int width = info.max_texture_width;
    const int height = info.max_texture_height;
    // When only one side has a limit, that one counts: 0 and 4096 give 4096, as do 8192 and 4096.
    return width > 0 && height > 0 ? std::min(width, height) : std::max(width, height);
}

SDL_Texture* createTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

void logUploadError() {
    Log::error(std::string("cannot upload an image to the renderer: ") + SDL_GetError());
}

SDL_Texture* sdlTexture(const void* texture) {
    return static_cast<SDL_Texture*>(const_cast<void*>(texture));
}
} // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer)
    : TextureAtlas(largestTexture(renderer)), m_renderer(renderer) {}

SdlTextureCache::~SdlTextureCache() = default;

const void* SdlTextureCache::createPage() {
    return keep(createTexture(m_renderer, pageSize(), pageSize()));
}

bool SdlTextureCache::fillPage(const void* page, const Area& area, const uint8_t* pixels) {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    // The last argument is the byte length of a source row, at four bytes a pixel: 40 for an area
    // 10 wide.
    if (SDL_UpdateTexture(sdlTexture(page), &rect, pixels, area.width * 4) != 0) {
        logUploadError();
        return false;
    }
    return true;
}

const void* SdlTextureCache::createAlone(const Image& image) {
    // Owned locally until keep takes it, so a failed upload destroys the texture on return.
    Texture texture(createTexture(m_renderer, image.width(), image.height()));
    if (!texture ||
        SDL_UpdateTexture(texture.get(), nullptr, image.pixels().data(), image.width() * 4) != 0) {
        logUploadError();
        return nullptr;
    }
    return keep(texture.release());
}

const void* SdlTextureCache::keep(SDL_Texture* texture) {
    if (!texture) {
        logUploadError();
        return nullptr;
    }
    // Growing the vector moves the owners, not the textures, so pointers handed out earlier stay
    // valid.
    return m_textures.emplace_back(texture).get();
}

} // namespace engine::sdl
