#pragma once
// The renderer's uploads of engine images: each image is uploaded once, by its id, and
// the texture is reused in every later frame. It remembers whether the image is opaque
// (no pixel lets anything through), so that such pictures can be drawn without blending.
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

    struct Entry {
        SDL_Texture* texture = nullptr; // null for an empty image or a failed upload
        bool opaque = false;
    };

    // The image's texture, uploaded on first use (a failed upload is logged once).
    const Entry& texture(const Image& image);
    size_t size() const { return m_textures.size(); }

private:
    Entry upload(const Image& image) const;

    SDL_Renderer* m_renderer;
    std::unordered_map<uint64_t, Entry> m_textures;
};

} // namespace engine::sdl
