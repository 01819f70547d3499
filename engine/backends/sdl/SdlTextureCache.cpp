#include "engine/backends/sdl/SdlTextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <string>

namespace engine::sdl {

SdlTextureCache::~SdlTextureCache() {
    for (auto& [id, texture] : m_textures) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
}

SDL_Texture* SdlTextureCache::texture(const Image& image) {
    auto it = m_textures.find(image.id());
    if (it == m_textures.end()) {
        it = m_textures.emplace(image.id(), upload(image)).first;
    }
    return it->second;
}

SDL_Texture* SdlTextureCache::upload(const Image& image) const {
    if (image.width() <= 0 || image.height() <= 0) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          image.width(), image.height());
    if (!texture ||
        SDL_UpdateTexture(texture, nullptr, image.pixels().data(), image.width() * 4) != 0) {
        Log::error(std::string("cannot upload an image to the renderer: ") + SDL_GetError());
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

} // namespace engine::sdl
