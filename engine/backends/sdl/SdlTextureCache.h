#pragma once
// The SDL renderer's atlas of engine images (see TextureAtlas): its pages and its pictures
// too large for a page are SDL textures, filtered linearly. A failed upload is logged.
#include "engine/render/TextureAtlas.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace engine::sdl {

class SdlTextureCache : public TextureAtlas {
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache() override;

protected:
    const void* createPage() override;
    bool fillPage(const void* page, const Area& area, const uint8_t* pixels) override;
    const void* createAlone(const Image& image) override;

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

    const void* keep(SDL_Texture* texture);

    SDL_Renderer* m_renderer;
    std::vector<Texture> m_textures;
};

} // namespace engine::sdl
