/*
 * Checks how pictures are packed into shared texture pages, using an atlas whose textures are
 * plain pixel buffers. The atlas under test decides on placement and calls the three overrides to
 * create a page, fill an area of it or make a texture for one picture alone. The entries it
 * returns hold a pointer to the texture and a region in it, through which the tests read pixels
 * back. Those pointers lead into a vector, so each test reserves room in it before asking for the
 * first picture.
 */
#include "engine/render/TextureAtlas.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using engine::Color;
using engine::Image;
using engine::TextureAtlas;
using engine::UvRect;

namespace {

// Textures as pixel buffers in memory; pages can be refused.
class MemoryAtlas : public TextureAtlas {
public:
    explicit MemoryAtlas(int largestTexture) : TextureAtlas(largestTexture) {}

    struct Texture {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
    };
    std::vector<Texture> textures; // reserved: entries point into it
    bool refusePages = false;
    int fills = 0;

    // Reads the RGBA pixel under a texture coordinate, rounding down. In a 64 by 64 texture, u =
    // 0.25 and v = 0.03125 give x = 16 and y = 2, so the bytes start at (2 × 64 + 16) × 4 = 576.
    // Both u and v must stay below 1, or the index leaves the row or the buffer.
    Color pixelAt(const Entry& entry, float u, float v) const {
        const auto* texture = static_cast<const Texture*>(entry.texture);
        const int x = static_cast<int>(u * static_cast<float>(texture->width));
        const int y = static_cast<int>(v * static_cast<float>(texture->height));
        const size_t at = (static_cast<size_t>(y) * texture->width + x) * 4;
        const auto channel = [&](size_t i) { return texture->pixels[at + i] / 255.0f; };
        return {channel(0), channel(1), channel(2), channel(3)};
    }

protected:
    // A null result stands for a backend that cannot make the page. Otherwise the page starts with
    // all bytes zero, four for each pixel.
    const void* createPage() override {
        if (refusePages) {
            return nullptr;
        }
        const auto side = static_cast<size_t>(pageSize());
        return &textures.emplace_back(
            Texture{pageSize(), pageSize(), std::vector<uint8_t>(side * side * 4)});
    }
    bool fillPage(const void* page, const Area& area, const uint8_t* pixels) override {
        // The pointer is one that createPage gave out, and the texture behind it is not a const
        // object, so casting the const away and writing is allowed.
        auto* texture = static_cast<Texture*>(const_cast<void*>(page));
        for (int row = 0; row < area.height; ++row) {
            // The source rows lie close together, while the target steps by the full page width.
            // On a page 64 wide, an area at (2, 3) starts at byte (3 × 64 + 2) × 4 = 776 and its
            // next row 256 bytes later.
            const size_t to = (static_cast<size_t>(area.y + row) * texture->width + area.x) * 4;
            std::copy_n(pixels + static_cast<size_t>(row) * area.width * 4, area.width * 4,
                        texture->pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
        ++fills;
        return true;
    }
    const void* createAlone(const Image& image) override {
        return &textures.emplace_back(Texture{image.width(), image.height(), image.pixels()});
    }
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kSeeThroughBlue{0, 0, 1, 0.5f};

// The middle of a region is far from its edges, so the pixel read does not depend on rounding or
// on what lies around the picture.
Color centre(const MemoryAtlas& atlas, const TextureAtlas::Entry& entry) {
    const UvRect& r = entry.region;
    return atlas.pixelAt(entry, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

TEST(TextureAtlas, PicturesAndTheWhiteShareOnePageEachInItsOwnRegion) {
    MemoryAtlas atlas(0);
    // Growing past this capacity would move the textures and leave the entries with dangling
    // pointers.
    atlas.textures.reserve(8);
    const Image red(30, 20, kRed);
    const Image blue(12, 40, kSeeThroughBlue);
    const TextureAtlas::Entry first = atlas.texture(red);
    const TextureAtlas::Entry second = atlas.texture(blue);
    const TextureAtlas::Entry white = atlas.white();
    EXPECT_EQ(atlas.textureCount(), 1u);
    EXPECT_EQ(atlas.pageSize(), TextureAtlas::kPageSize);
    EXPECT_EQ(first.texture, second.texture);
    EXPECT_EQ(white.texture, first.texture);
    const float side = TextureAtlas::kPageSize;
    // The region covers the picture alone, without its border: exactly 30 by 20 pixels as shares
    // of the page side.
    EXPECT_FLOAT_EQ(first.region.right - first.region.left, 30 / side);
    EXPECT_FLOAT_EQ(first.region.bottom - first.region.top, 20 / side);
    EXPECT_EQ(centre(atlas, first), kRed);
    EXPECT_EQ(centre(atlas, white), (Color{1, 1, 1, 1}));
    // Half does not fit a byte exactly: 127 or 128 out of 255 reads back as about 0.498 or 0.502.
    // The full and zero channels above are exact.
    EXPECT_NEAR(centre(atlas, second).a, 0.5f, 0.01f);
    EXPECT_TRUE(first.opaque);
    EXPECT_FALSE(second.opaque);
    EXPECT_TRUE(white.opaque);
}

TEST(TextureAtlas, AnImageIsUploadedOnceByItsId) {
    MemoryAtlas atlas(0);
    atlas.textures.reserve(8);
    const Image red(8, 8, kRed);
    const UvRect region = atlas.texture(red).region;
    EXPECT_EQ(atlas.texture(red).region, region);
    EXPECT_EQ(atlas.fills, 1);
    EXPECT_EQ(atlas.size(), 1u);
}

TEST(TextureAtlas, TheBackendsLimitBoundsThePageAndLargerPicturesGetTheirOwnTexture) {
    // A limit of 0, as in the tests above, leaves the page at its usual size; 64 cuts it down.
    MemoryAtlas atlas(64);
    atlas.textures.reserve(8);
    EXPECT_EQ(atlas.pageSize(), 64);
    const Image small(16, 16, kRed);
    const Image wide(64, 8, kSeeThroughBlue); // with its border too wide for the page
    const TextureAtlas::Entry onPage = atlas.texture(small);
    const TextureAtlas::Entry alone = atlas.texture(wide);
    EXPECT_NE(alone.texture, onPage.texture);
    EXPECT_EQ(alone.region, UvRect{});
    EXPECT_FALSE(alone.opaque);
    EXPECT_EQ(atlas.textureCount(), 2u);
}

TEST(TextureAtlas, EmptyImagesAndRefusedPagesGiveNoTexture) {
    MemoryAtlas atlas(0);
    atlas.textures.reserve(8);
    const Image empty(0, 5);
    EXPECT_EQ(atlas.texture(empty).texture, nullptr);
    atlas.refusePages = true;
    const Image red(8, 8, kRed);
    // The refusal is set only after the empty image was asked for. Had that image already brought
    // a page into being, this picture could have been placed on it and would have a texture.
    EXPECT_EQ(atlas.texture(red).texture, nullptr);
    EXPECT_EQ(atlas.fills, 0);
}

} // namespace
