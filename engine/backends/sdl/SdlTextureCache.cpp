#include "engine/backends/sdl/SdlTextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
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

int pageSizeFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    int size = SdlTextureCache::kPageSize;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // A renderer without a limit says 0.
        for (int most : {info.max_texture_width, info.max_texture_height}) {
            if (most > 0) {
                size = std::min(size, most);
            }
        }
    }
    return size;
}

void logUploadError() {
    Log::error(std::string("cannot upload an image to the renderer: ") + SDL_GetError());
}
} // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer)
    : m_renderer(renderer), m_packer(pageSizeFor(renderer), kPadding),
      m_whiteImage(std::make_unique<Image>(1, 1, Color{1, 1, 1, 1})) {}

SdlTextureCache::~SdlTextureCache() = default;

const SdlTextureCache::Entry& SdlTextureCache::texture(const Image& image) {
    auto it = m_entries.find(image.id());
    if (it == m_entries.end()) {
        it = m_entries.emplace(image.id(), upload(image)).first;
    }
    return it->second;
}

const SdlTextureCache::Entry& SdlTextureCache::white() {
    if (!m_whiteUploaded) {
        m_whiteUploaded = true;
        m_white = upload(*m_whiteImage);
    }
    return m_white;
}

SdlTextureCache::Entry SdlTextureCache::upload(const Image& image) {
    if (image.width() <= 0 || image.height() <= 0) {
        return {};
    }
    const std::optional<AtlasPacker::Place> place = m_packer.place(image.width(), image.height());
    return place ? uploadToPage(image, *place) : uploadAlone(image);
}

SdlTextureCache::Entry SdlTextureCache::uploadToPage(const Image& image,
                                                     const AtlasPacker::Place& place) {
    const int size = m_packer.pageSize();
    while (static_cast<int>(m_pages.size()) <= place.page) {
        m_pages.emplace_back(createTexture(size, size));
    }
    SDL_Texture* page = m_pages[static_cast<size_t>(place.page)].get();
    const int padding = m_packer.padding();
    const std::vector<uint8_t> pixels = AtlasPacker::padded(image, padding);
    const SDL_Rect area{place.x - padding, place.y - padding, image.width() + 2 * padding,
                        image.height() + 2 * padding};
    if (!page || SDL_UpdateTexture(page, &area, pixels.data(), area.w * 4) != 0) {
        logUploadError();
        return {};
    }
    const auto side = static_cast<float>(size);
    const UvRect region{static_cast<float>(place.x) / side, static_cast<float>(place.y) / side,
                        static_cast<float>(place.x + image.width()) / side,
                        static_cast<float>(place.y + image.height()) / side};
    return {page, region, isOpaque(image)};
}

SdlTextureCache::Entry SdlTextureCache::uploadAlone(const Image& image) {
    Texture texture(createTexture(image.width(), image.height()));
    if (!texture ||
        SDL_UpdateTexture(texture.get(), nullptr, image.pixels().data(), image.width() * 4) != 0) {
        logUploadError();
        return {};
    }
    const Entry entry{texture.get(), {}, isOpaque(image)};
    m_alone.push_back(std::move(texture));
    return entry;
}

SDL_Texture* SdlTextureCache::createTexture(int width, int height) const {
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

} // namespace engine::sdl
