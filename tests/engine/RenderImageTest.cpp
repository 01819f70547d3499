/*
 * Checks pictures as RGBA bytes and sprites as pixel rectangles cut from them. Image bytes may be
 * filled in directly, loaded, or painted by a function on first use, and the tests read them back
 * through the same calls in each case. The sprite tests then turn pixel rectangles into world
 * sizes and texture coordinates.
 */
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using engine::Color;
using engine::Image;
using engine::Sprite;

namespace {

TEST(RenderImage, PixelsAreWrittenInsideAndIgnoredOutside) {
    Image image(4, 3);
    EXPECT_EQ(image.pixels().size(), 4u * 3u * 4u);
    image.fill({1, 0, 0, 1});
    image.setPixel(3, 2, {0, 0, 1, 0.5f});
    // The rectangle covers -5 up to but not including 1 on both axes.
    image.fillRect(-5, -5, 6, 6, {0, 1, 0, 1}); // clipped to pixel (0, 0)
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{4, 0}, std::pair{0, 3}}) {
        image.setPixel(x, y, {0, 0, 0, 0});
        EXPECT_EQ(image.pixel(x, y), (Color{0, 0, 0, 0})) << x << "," << y;
    }
    EXPECT_EQ(image.pixel(0, 0), (Color{0, 1, 0, 1}));
    EXPECT_EQ(image.pixel(1, 0), (Color{1, 0, 0, 1}));
    const size_t last = (2 * 4 + 3) * 4; // rows from the top, RGBA bytes
    EXPECT_EQ(image.pixels()[last + 2], 255);
    // An alpha of 0.5 is 127.5 of 255 and is rounded up.
    EXPECT_EQ(image.pixels()[last + 3], 128);
}

TEST(RenderImage, LoadedBytesAreFittedToTheSize) {
    // Four bytes are given where 2 x 2 pixels need 16; the rest are filled with zeros, so missing
    // pixels are transparent black.
    Image shortData(2, 2, std::vector<uint8_t>{255, 255, 255, 255});
    EXPECT_EQ(shortData.pixels().size(), 16u);
    EXPECT_EQ(shortData.pixel(0, 0), (Color{1, 1, 1, 1}));
    EXPECT_EQ(shortData.pixel(1, 1), (Color{0, 0, 0, 0}));
    Image negative(-3, 2);
    EXPECT_EQ(negative.width(), 0);
    EXPECT_TRUE(negative.pixels().empty());
}

// A picture painted on demand knows its size at once and is painted a single time, by
// the first of several threads that read it; its bytes are fitted like loaded ones.
TEST(RenderImage, PaintedOnDemandOnceWhicheverThreadReadsFirst) {
    std::atomic<int> paints{0};
    // Even a const image may paint itself, so reading it from several threads needs the guard
    // tested here.
    const Image image(2, 2, [&paints] {
        ++paints;
        return std::vector<uint8_t>{255, 0, 0, 255};
    });
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(paints, 0);
    std::vector<std::thread> readers;
    for (int i = 0; i < 8; ++i) {
        readers.emplace_back([&image] { EXPECT_EQ(image.pixels().size(), 16u); });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(image.pixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.pixel(1, 1), (Color{0, 0, 0, 0}));
}

TEST(RenderImage, WritingPaintsFirst) {
    // Had the write come before the painting, the painter's white would have covered it.
    Image image(2, 1, [] { return std::vector<uint8_t>(8, 255); });
    image.setPixel(1, 0, {0, 0, 0, 1});
    EXPECT_EQ(image.pixel(0, 0), (Color{1, 1, 1, 1}));
    EXPECT_EQ(image.pixel(1, 0), (Color{0, 0, 0, 1}));
}

TEST(RenderImage, EveryImageHasItsOwnId) {
    Image a(1, 1), b(1, 1);
    EXPECT_NE(a.id(), b.id());
}

TEST(RenderSprite, SizeAndTextureRectangleComeFromItsPixelRectangle) {
    auto image = std::make_shared<const Image>(200, 100);
    auto whole = Sprite::fromImage(image, 50);
    EXPECT_EQ(whole->worldSize().x, 4);
    EXPECT_EQ(whole->worldSize().y, 2);
    EXPECT_EQ(whole->uv(), (engine::UvRect{0, 0, 1, 1}));

    // 100 x 50 pixels at 100 per unit are 1 x 0.5 units. The rectangle starts at 100 of 200 across
    // and 50 of 100 down, hence 0.5 for left and top.
    Sprite right{image, {100, 50, 100, 50}, {0.5f, 0}, 100};
    EXPECT_EQ(right.worldSize().x, 1);
    EXPECT_EQ(right.worldSize().y, 0.5f);
    EXPECT_EQ(right.uv(), (engine::UvRect{0.5f, 0.5f, 1, 1}));
}

} // namespace
