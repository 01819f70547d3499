#pragma once
// The renderer's uploads of engine images: each image is uploaded once, by its id, and
// reused in every later frame. Pictures go onto shared atlas pages (so that quads of
// different pictures can be drawn in one go); one too large for a page gets a texture of
// its own. It remembers whether the image is opaque (no pixel lets anything through), so
// that such pictures can be drawn without blending. A white picture on the first page
// serves plain quads, which then join the pictures' batches.
#include "engine/render/AtlasPacker.h"
#include "engine/render/UvRect.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Image;
}

namespace engine::sdl {

class SdlTextureCache {
public:
    static constexpr int kPageSize = 2048; // or the renderer's largest texture, if smaller
    static constexpr int kPadding = 2;

    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr; // null for an empty image or a failed upload
        UvRect region;                  // the picture's part of the texture
        bool opaque = false;
    };

    // The image's texture, uploaded on first use (a failed upload is logged once).
    const Entry& texture(const Image& image);
    // The white picture of plain quads.
    const Entry& white();
    // Images uploaded, and the atlas pages and own textures that hold them.
    size_t size() const { return m_entries.size(); }
    size_t textureCount() const { return m_pages.size() + m_alone.size(); }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

    Entry upload(const Image& image);
    Entry uploadToPage(const Image& image, const AtlasPacker::Place& place);
    Entry uploadAlone(const Image& image);
    SDL_Texture* createTexture(int width, int height) const;

    SDL_Renderer* m_renderer;
    AtlasPacker m_packer;
    std::vector<Texture> m_pages;
    std::vector<Texture> m_alone;
    std::unordered_map<uint64_t, Entry> m_entries;
    std::unique_ptr<Image> m_whiteImage;
    Entry m_white;
    bool m_whiteUploaded = false;
};

} // namespace engine::sdl
