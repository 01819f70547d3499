/*
 * Checks how pictures are packed onto square texture pages and how their borders are filled. The
 * placing tests ask a packer for one place after another and compare the places with each other
 * and with the page, since a packer remembers what it has handed out. The last test needs no
 * packer: it pads a tiny picture and reads the bytes back pixel by pixel.
 */
#include "engine/render/AtlasPacker.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using engine::AtlasPacker;
using engine::Color;
using engine::Image;

namespace {

struct Box {
    int page, left, top, right, bottom; // with the border, right and bottom exclusive
};

// Since right and bottom are exclusive, boxes that only touch do not overlap: one ending at 10 and
// one starting at 10 pass.
bool overlap(const Box& a, const Box& b) {
    return a.page == b.page && a.left < b.right && b.left < a.right && a.top < b.bottom &&
           b.top < a.bottom;
}

TEST(AtlasPacker, PicturesWithTheirBordersNeverOverlapAndStayOnTheirPage) {
    constexpr int kPage = 256;
    constexpr int kPadding = 2;
    AtlasPacker packer(kPage, kPadding);
    // The fixed seed gives the same sizes on every run, so a failure can be repeated. The longest
    // side with its borders is 120 + 2 + 2 = 124, well within a page of 256, so each picture must
    // get a place.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 120);
    std::vector<Box> boxes;
    for (int i = 0; i < 200; ++i) {
        const int width = side(random);
        const int height = side(random);
        const auto place = packer.place(width, height);
        ASSERT_TRUE(place);
        // The place is where the picture itself starts, so the box grows by the padding on all
        // four sides.
        const Box box{place->page, place->x - kPadding, place->y - kPadding,
                      place->x + width + kPadding, place->y + height + kPadding};
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, kPage);
        EXPECT_LE(box.bottom, kPage);
        for (const Box& other : boxes) {
            ASSERT_FALSE(overlap(box, other)) << "picture " << i;
        }
        boxes.push_back(box);
    }
    EXPECT_GT(packer.pageCount(), 1);
}

TEST(AtlasPacker, SmallPicturesShareOnePage) {
    AtlasPacker packer(512, 2);
    for (int i = 0; i < 40; ++i) {
        // With borders the pictures are at most 40 by 34, so all forty cover at most 54400 of the
        // page's 262144 pixels.
        const auto place = packer.place(32 + i % 5, 24 + i % 7);
        ASSERT_TRUE(place);
        EXPECT_EQ(place->page, 0);
    }
    EXPECT_EQ(packer.pageCount(), 1);
}

TEST(AtlasPacker, PicturesTooLargeForAPageOrEmptyGetNoPlace) {
    // The border counts on both sides: 60 + 4 fills the page of 64 exactly, while 61 + 4 is one
    // too many. The refused pictures must not open a page either.
    AtlasPacker packer(64, 2);
    EXPECT_FALSE(packer.place(61, 10));
    EXPECT_FALSE(packer.place(10, 61));
    EXPECT_FALSE(packer.place(0, 10));
    EXPECT_TRUE(packer.place(60, 60));
    EXPECT_EQ(packer.pageCount(), 1);
}

TEST(AtlasPacker, TheBorderRepeatsTheNearestEdgePixel) {
    Image image(2, 2, Color{1, 0, 0, 1});
    image.setPixel(1, 0, {0, 1, 0, 1});
    image.setPixel(0, 1, {0, 0, 1, 1});
    image.setPixel(1, 1, {1, 1, 1, 0});
    const std::vector<uint8_t> out = AtlasPacker::padded(image, 2);
    ASSERT_EQ(out.size(), 6u * 6u * 4u);
    const auto pixel = [&](int x, int y) {
        // Rows are 6 pixels wide with 4 bytes each, so pixel (3, 1) starts at byte (1 * 6 + 3) * 4
        // = 36.
        const size_t at = (static_cast<size_t>(y) * 6 + x) * 4;
        return std::vector<uint8_t>(out.begin() + static_cast<long>(at),
                                    out.begin() + static_cast<long>(at) + 4);
    };
    const std::vector<uint8_t> red{255, 0, 0, 255}, green{0, 255, 0, 255};
    const std::vector<uint8_t> blue{0, 0, 255, 255}, clear{255, 255, 255, 0};
    EXPECT_EQ(pixel(0, 0), red);   // the corner beyond the top-left pixel
    EXPECT_EQ(pixel(2, 2), red);   // the picture itself
    EXPECT_EQ(pixel(5, 0), green); // beyond the top-right
    EXPECT_EQ(pixel(3, 1), green); // above the top-right
    EXPECT_EQ(pixel(0, 4), blue);  // left of the bottom-left
    EXPECT_EQ(pixel(5, 5), clear); // see-through stays see-through
}

} // namespace
