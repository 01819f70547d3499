/*
 * Gives each image a texture and a region of it, uploading on the first request. Both texture()
 * and white() go through upload(), which asks the packer for a place on a shared page and falls
 * back to a texture of the image's own. The packer decides positions and page numbers, while
 * m_pages holds the backend's page under the same number, so the two must stay in step.
 */
#include "engine/render/TextureAtlas.h"

#include "engine/render/Image.h"

#include <algorithm>

namespace engine {
namespace {
bool isOpaque(const Image& image) {
    const std::vector<uint8_t>& pixels = image.pixels();
    // Alpha is the fourth byte of each RGBA pixel, hence the start at 3 and the step of 4.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        if (pixels[alpha] != 255) {
            return false;
        }
    }
    return true;
}

int pageSizeWithin(int largestTexture) {
    // A limit of 1024 gives 1024 and one of 8192 gives 2048; zero or less counts as no limit.
    return largestTexture > 0 ? std::min(TextureAtlas::kPageSize, largestTexture)
                              : TextureAtlas::kPageSize;
}
} // namespace

TextureAtlas::TextureAtlas(int largestTexture)
    : m_packer(pageSizeWithin(largestTexture), kPadding),
      m_whiteImage(std::make_unique<Image>(1, 1, Color{1, 1, 1, 1})) {}

TextureAtlas::~TextureAtlas() = default;

const TextureAtlas::Entry& TextureAtlas::texture(const Image& image) {
    auto it = m_entries.find(image.id());
    if (it == m_entries.end()) {
        // A failed upload is stored too, as an entry with a null texture, so it is not tried again
        // for that id.
        it = m_entries.emplace(image.id(), upload(image)).first;
    }
    return it->second;
}

const TextureAtlas::Entry& TextureAtlas::white() {
    if (!m_whiteUploaded) {
        m_whiteUploaded = true;
        m_white = upload(*m_whiteImage);
    }
    return m_white;
}

TextureAtlas::Entry TextureAtlas::upload(const Image& image) {
    if (image.width() <= 0 || image.height() <= 0) {
        return {};
    }
    if (const std::optional<AtlasPacker::Place> place =
            m_packer.place(image.width(), image.height())) {
        return uploadToPage(image, *place);
    }
    const void* alone = createAlone(image);
    if (!alone) {
        return {};
    }
    ++m_aloneCount;
    return {alone, {}, isOpaque(image)};
}

TextureAtlas::Entry TextureAtlas::uploadToPage(const Image& image,
                                               const AtlasPacker::Place& place) {
    // A page that could not be made still takes its slot as null, which keeps later page numbers
    // matching the packer's.
    while (static_cast<int>(m_pages.size()) <= place.page) {
        m_pages.push_back(createPage());
    }
    const void* page = m_pages[static_cast<size_t>(place.page)];
    const int padding = m_packer.padding();
    const std::vector<uint8_t> pixels = AtlasPacker::padded(image, padding);
    // The place is the picture's own corner, so the filled area begins one padding before it and
    // is two paddings larger each way.
    const Area area{place.x - padding, place.y - padding, image.width() + 2 * padding,
                    image.height() + 2 * padding};
    if (!page || !fillPage(page, area, pixels.data())) {
        return {};
    }
    const auto side = static_cast<float>(m_packer.pageSize());
    // The region leaves the padding out: a picture 64 wide at x = 2 on a 2048 page spans 2/2048 to
    // 66/2048.
    const UvRect region{static_cast<float>(place.x) / side, static_cast<float>(place.y) / side,
                        static_cast<float>(place.x + image.width()) / side,
                        static_cast<float>(place.y + image.height()) / side};
    return {page, region, isOpaque(image)};
}

} // namespace engine
