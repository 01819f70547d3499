#pragma once
// A backend's uploads of engine images: each image is uploaded once, by its id, and reused
// in every later frame. Pictures go onto shared atlas pages (so that quads of different
// pictures can be drawn in one go); one too large for a page gets a texture of its own. It
// remembers whether the image is opaque (no pixel lets anything through), so that such
// pictures can be drawn without blending. A white picture on the first page serves plain
// quads, which then join the pictures' batches. The backend makes and fills the textures
// (its hooks below) and owns them; this decides where each picture goes.
#include "engine/render/AtlasPacker.h"
#include "engine/render/UvRect.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;

class TextureAtlas {
public:
    static constexpr int kPageSize = 2048; // or the backend's largest texture, if smaller
    static constexpr int kPadding = 2;

    // largestTexture: the backend's limit for a texture's side; 0 when it has none.
    explicit TextureAtlas(int largestTexture);
    virtual ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    struct Entry {
        const void* texture = nullptr; // the backend's; null for an empty image or a failed upload
        UvRect region;                 // the picture's part of the texture
        bool opaque = false;
    };

    // The image's texture, uploaded on first use.
    const Entry& texture(const Image& image);
    // The white picture of plain quads.
    const Entry& white();
    // Images uploaded, and the atlas pages and own textures that hold them.
    size_t size() const { return m_entries.size(); }
    size_t textureCount() const { return m_pages.size() + m_aloneCount; }
    int pageSize() const { return m_packer.pageSize(); }

protected:
    // Pixels of a texture, origin top left.
    struct Area {
        int x = 0, y = 0;
        int width = 0, height = 0;
    };
    // A new empty page of pageSize() x pageSize() RGBA pixels; null when it cannot be made.
    virtual const void* createPage() = 0;
    // Copies area.width x area.height RGBA pixels, row by row, into that area of the page;
    // false when the backend refuses.
    virtual bool fillPage(const void* page, const Area& area, const uint8_t* pixels) = 0;
    // A texture of the image's own, holding its pixels; null when it cannot be made.
    virtual const void* createAlone(const Image& image) = 0;

private:
    Entry upload(const Image& image);
    Entry uploadToPage(const Image& image, const AtlasPacker::Place& place);

    AtlasPacker m_packer;
    std::vector<const void*> m_pages;
    size_t m_aloneCount = 0;
    std::unordered_map<uint64_t, Entry> m_entries;
    std::unique_ptr<Image> m_whiteImage;
    Entry m_white;
    bool m_whiteUploaded = false;
};

} // namespace engine
