#pragma once
// The renderer's uploads of engine images: each image is uploaded once, by its id, and
// the texture is reused in every later frame.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace engine {
class Image;
}

namespace engine::sdl {

class SdlTextureCache {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The image's texture, uploaded on first use; null for an empty image or when the
    // upload fails (logged once).
    SDL_Texture* texture(const Image& image);
    size_t size() const { return m_textures.size(); }

private:
    SDL_Texture* upload(const Image& image) const;

    SDL_Renderer* m_renderer;
    std::unordered_map<uint64_t, SDL_Texture*> m_textures;
};

} // namespace engine::sdl
