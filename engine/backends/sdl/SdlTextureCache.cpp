#include "engine/backends/sdl/SdlTextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace engine::sdl {
namespace {
bool isOpaque(const Image& image) {
    const std::vector<uint8_t>& pixels = image.pixels();
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        if (pixels[alpha] != 255) {
            return false;
        }
    }
    return true;
}
} // namespace

SdlTextureCache::~SdlTextureCache() {
    for (auto& [id, entry] : m_textures) {
        if (entry.texture) {
            SDL_DestroyTexture(entry.texture);
        }
    }
}

const SdlTextureCache::Entry& SdlTextureCache::texture(const Image& image) {
    auto it = m_textures.find(image.id());
    if (it == m_textures.end()) {
        it = m_textures.emplace(image.id(), upload(image)).first;
    }
    return it->second;
}

SdlTextureCache::Entry SdlTextureCache::upload(const Image& image) const {
    if (image.width() <= 0 || image.height() <= 0) {
        return {};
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
        return {};
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, isOpaque(image)};
}

} // namespace engine::sdl
