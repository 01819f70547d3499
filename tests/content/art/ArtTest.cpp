/*
 * Tests the generated pictures by their pixels: sizes and pivots, repeatability, differences
 * between variants, colours, and edges that must join. One table of makers feeds both the size
 * test and the repeatability test, so a sprite added there gets both checks. Helpers reduce an
 * image to something comparable: a count of visible pixels, an exact match, a mean colour or the
 * difference between two lines. Expectations are relations and tolerances rather than stored
 * images, so a picture may be redrawn as long as these hold.
 */
#include "content/art/Art.h"
#include "content/art/PixelFont.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using content::Art;
using Icon = Art::ButtonIcon;
using Maker = std::function<Art::SpriteRef()>;

// One picture with what is expected of it. The maker is a function instead of a finished sprite,
// so that a test can draw the picture twice and compare the results.
struct SpriteCase {
    std::string name;
    Maker make;
    engine::Vec2 worldSize;
    engine::Vec2 pivot{0.5f, 0.5f};
};

// The two bars have their pivot at the left middle, which keeps their left end in place when they
// are scaled in width. The rest turn and scale about their centre.
std::vector<SpriteCase> spriteCases() {
    const engine::Vec2 centre{0.5f, 0.5f};
    const engine::Vec2 leftMiddle{0.0f, 0.5f};
    return {
        {"car", [] { return Art::car(3); }, {0.2f, 0.3625f}, centre},
        {"botCar", [] { return Art::botCar(0); }, {0.2f, 0.35f}, centre},
        {"cristal",
         [] { return Art::cristal(C_Enums::CristalColor::blue); },
         {0.125f, 0.125f},
         centre},
        {"diamond",
         [] { return Art::diamond(C_Enums::CristalColor::green); },
         {0.1375f, 0.1375f},
         centre},
        {"scenery", [] { return Art::scenery(1, 0); }, {0.3f, 0.3f}, centre},
        {"finishLine", [] { return Art::finishLine(); }, {0.9f, 0.08f}, centre},
        {"bar",
         [] {
             return Art::bar({1, 0, 0, 1});
         },
         {0.5f, 0.05f},
         leftMiddle},
        {"barTrack", [] { return Art::barTrack(); }, {0.5f, 0.05f}, leftMiddle},
        {"sparks", [] { return Art::sparks(C_Enums::CristalColor::yellow); }, {0.5f, 0.5f}, centre},
        {"crash", [] { return Art::crash(); }, {0.4f, 0.4f}, centre},
        {"winLabel", [] { return Art::winLabel(); }, {0.7f, 0.25f}, centre},
        {"star", [] { return Art::star(true); }, {0.2f, 0.2f}, centre},
        {"loseLetter", [] { return Art::loseLetter('Y'); }, {0.13f, 0.18f}, centre},
        {"button", [] { return Art::button(Icon::play); }, {0.2f, 0.2f}, centre},
        {"lock", [] { return Art::lock(); }, {0.2f, 0.2f}, centre},
        {"lifeIcon", [] { return Art::lifeIcon(true); }, {0.0625f, 0.0625f}, centre},
        {"frame", [] { return Art::frame(); }, {0.9f, 0.8f}, centre},
        {"mark", [] { return Art::mark(false); }, {0.075f, 0.075f}, centre},
        {"textPlate", [] { return Art::textPlate(); }, {0.3f, 0.08125f}, centre},
        {"skillIcon", [] { return Art::skillIcon(C_Enums::CarSkill::rot); }, {0.1f, 0.1f}, centre},
        {"podium", [] { return Art::podium(); }, {0.5f, 0.2f}, centre},
        {"menuBackground", [] { return Art::menuBackground(); }, {1.125f, 2.0f}, centre},
        {"tileButton", [] { return Art::tileButton(false); }, {0.2f, 0.2f}, centre},
        {"tilePanel", [] { return Art::tilePanel(true); }, {0.2375f, 0.2375f}, centre},
        {"dot", [] { return Art::dot(true); }, {0.044f, 0.044f}, centre},
        {"bubble", [] { return Art::bubble(); }, {0.08f, 0.08f}, centre},
        {"white", [] { return Art::white(); }, {1.0f, 1.0f}, centre},
    };
}

int visiblePixels(const engine::Image& image) {
    int count = 0;
    // Starts at the first alpha byte and steps over four bytes a pixel, so colour left in a fully
    // transparent pixel does not count.
    for (size_t i = 3; i < image.pixels().size(); i += 4) {
        count += image.pixels()[i] > 0 ? 1 : 0;
    }
    return count;
}

// The width is compared because the bytes alone do not give the shape: a 2 by 8 and a 4 by 4
// picture in one plain colour hold the same bytes. With equal widths and equal bytes the heights
// agree too.
bool samePixels(const Art::SpriteRef& a, const Art::SpriteRef& b) {
    return a->image->width() == b->image->width() && a->image->pixels() == b->image->pixels();
}

TEST(Art, EverySpriteIsDrawnAtItsSizeWithItsPivot) {
    for (const SpriteCase& c : spriteCases()) {
        SCOPED_TRACE(c.name);
        const Art::SpriteRef sprite = c.make();
        // Both pointers are checked with fatal assertions, as the lines below read through them.
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->image, nullptr);
        // The sprite must show its whole image, not a part cut out of it.
        EXPECT_EQ(sprite->rect.width, static_cast<float>(sprite->image->width()));
        EXPECT_EQ(sprite->rect.height, static_cast<float>(sprite->image->height()));
        EXPECT_GT(visiblePixels(*sprite->image), 0);
        EXPECT_EQ(sprite->pivot, c.pivot);
        // World sizes may be off by 0.01 units, so 0.2 passes from about 0.19 to 0.21, while the
        // pivot above must match exactly.
        EXPECT_NEAR(sprite->worldSize().x, c.worldSize.x, 0.01f);
        EXPECT_NEAR(sprite->worldSize().y, c.worldSize.y, 0.01f);
    }
}

TEST(Art, TheSameCallDrawsTheSamePixels) {
    for (const SpriteCase& c : spriteCases()) {
        SCOPED_TRACE(c.name);
        // Two calls must agree byte for byte, so a detail that varied from call to call would show
        // up here.
        EXPECT_TRUE(samePixels(c.make(), c.make()));
    }
    // These two give images instead of sprites, so they do not fit the table and are compared by
    // their bytes.
    EXPECT_EQ(Art::road(2)->pixels(), Art::road(2)->pixels());
    EXPECT_EQ(Art::levelBackground()->pixels(), Art::levelBackground()->pixels());
}

// No two pictures of the list are the same.
void expectAllDifferent(const std::vector<Art::SpriteRef>& sprites, const char* what) {
    for (size_t a = 0; a < sprites.size(); ++a) {
        // Starting after a takes each pair once and never sets a picture against itself: four
        // pictures make six comparisons.
        for (size_t b = a + 1; b < sprites.size(); ++b) {
            EXPECT_FALSE(samePixels(sprites[a], sprites[b])) << what << " " << a << " and " << b;
        }
    }
}

// Each number and index must be told apart at a glance.
TEST(Art, EveryCarNumberAndBotCarLooksDifferent) {
    std::vector<Art::SpriteRef> cars;
    std::vector<Art::SpriteRef> bots;
    // The bot cars share this bound. If kBotCarCount were smaller than kCarCount, the last indices
    // would wrap round and repeat earlier bot cars, and the check on them would fail.
    for (int i = 0; i < Art::kCarCount; ++i) {
        cars.push_back(Art::car(i));
        bots.push_back(Art::botCar(i));
    }
    expectAllDifferent(cars, "cars");
    expectAllDifferent(bots, "bot cars");
}

TEST(Art, NumbersOutsideTheRangeWrapRound) {
    EXPECT_TRUE(samePixels(Art::car(Art::kCarCount), Art::car(0)));
    // In C++ the remainder of a negative number is not positive (-1 % 5 is -1), so a plain
    // remainder would not bring -1 to the last car.
    EXPECT_TRUE(samePixels(Art::car(-1), Art::car(Art::kCarCount - 1)));
    EXPECT_TRUE(samePixels(Art::botCar(-2), Art::botCar(Art::kBotCarCount - 2)));
    // Each index wraps by itself: the look just past the end becomes 0, and piece -1 becomes the
    // last piece.
    EXPECT_TRUE(samePixels(Art::scenery(Art::kRoadLookCount, -1),
                           Art::scenery(0, Art::kSceneryPieceCount - 1)));
    EXPECT_EQ(Art::road(-1)->pixels(), Art::road(Art::kRoadLookCount - 1)->pixels());
}

// The mean colour of the opaque pixels.
engine::Color meanColor(const engine::Image& image) {
    // Each pixel counts by its alpha, so soft edges pull the mean less than solid areas do. The
    // image needs at least one visible pixel, or the division at the end is 0 by 0.
    double r = 0, g = 0, b = 0, weight = 0;
    const auto& p = image.pixels();
    for (size_t i = 0; i < p.size(); i += 4) {
        const double a = p[i + 3] / 255.0;
        r += p[i] * a;
        g += p[i + 1] * a;
        b += p[i + 2] * a;
        // The factor 255 brings the result into the range 0 to 1. One opaque pixel with red 255
        // beside a clear one gives r = 255 and weight = 255, so a mean red of 1.
        weight += a * 255.0;
    }
    return {static_cast<float>(r / weight), static_cast<float>(g / weight),
            static_cast<float>(b / weight), 1};
}

TEST(Art, CristalsAndDiamondsShowTheirColour) {
    struct Case {
        C_Enums::CristalColor color;
        // Which channels stand out: a channel marked true is above every one marked false.
        bool red, green, blue;
    };
    const Case cases[] = {
        {C_Enums::CristalColor::red, true, false, false},
        {C_Enums::CristalColor::green, false, true, false},
        {C_Enums::CristalColor::blue, false, false, true},
        {C_Enums::CristalColor::yellow, true, true, false},
        {C_Enums::CristalColor::purpur, true, false, true},
    };
    for (const Case& c : cases) {
        for (const Art::SpriteRef& sprite : {Art::cristal(c.color), Art::diamond(c.color)}) {
            SCOPED_TRACE(std::string(C_Enums::ToString(c.color)));
            const engine::Color mean = meanColor(*sprite->image);
            const float channels[] = {mean.r, mean.g, mean.b};
            const bool strong[] = {c.red, c.green, c.blue};
            // Compares each strong channel with each weak one and leaves channels of the same kind
            // alone. Purpur needs red and blue each more than 0.1 above green, but says nothing on
            // red against blue.
            for (int hi = 0; hi < 3; ++hi) {
                for (int lo = 0; lo < 3; ++lo) {
                    if (strong[hi] && !strong[lo]) {
                        EXPECT_GT(channels[hi], channels[lo] + 0.1f);
                    }
                }
            }
        }
    }
}

TEST(Art, EveryButtonIconIsItsOwnPictureAndOffIsGreyedOut) {
    std::vector<Art::SpriteRef> buttons;
    // The loop takes training as the last icon; one added after it in the enum is not covered
    // until this bound moves.
    for (int i = 0; i <= static_cast<int>(Icon::training); ++i) {
        buttons.push_back(Art::button(static_cast<Icon>(i)));
    }
    expectAllDifferent(buttons, "icons");
    const engine::Color off = meanColor(*Art::button(Icon::training, false)->image);
    // Grey means that the three channels lie close together; blue gets a little more room than red
    // and green.
    EXPECT_NEAR(off.r, off.g, 0.05f);
    EXPECT_NEAR(off.g, off.b, 0.08f);
    // The same icon switched on is clearly green, which shows that the grey comes from the off
    // state and not from the icon.
    const engine::Color on = meanColor(*Art::button(Icon::training, true)->image);
    EXPECT_GT(on.g, on.r + 0.15f);
}

TEST(Art, EveryLetterOfTheLoseWordHasAGlyph) {
    EXPECT_EQ(Art::kLoseWord.size(), 7u);
    for (char letter : Art::kLoseWord) {
        EXPECT_TRUE(content::PixelFont::hasGlyph(letter)) << letter;
        // Having a glyph is not enough; the finished letter picture must show something as well.
        EXPECT_GT(visiblePixels(*Art::loseLetter(letter)->image), 0) << letter;
    }
}

TEST(Art, OnAndOffPicturesDiffer) {
    EXPECT_FALSE(samePixels(Art::star(true), Art::star(false)));
    EXPECT_FALSE(samePixels(Art::dot(true), Art::dot(false)));
    EXPECT_FALSE(samePixels(Art::lifeIcon(true), Art::lifeIcon(false)));
    EXPECT_FALSE(samePixels(Art::tileButton(true), Art::tileButton(false)));
    EXPECT_FALSE(samePixels(Art::tilePanel(true), Art::tilePanel(false)));
}

// The open tile panel is near white, so that the orange tint of an open level shows true.
TEST(Art, OpenTilePanelIsLightEnoughToTint) {
    const engine::Color mean = meanColor(*Art::tilePanel(true)->image);
    // Each channel has its own bound, since a good average could hide a colour cast.
    EXPECT_GT(mean.r, 0.85f);
    EXPECT_GT(mean.g, 0.85f);
    EXPECT_GT(mean.b, 0.85f);
}

// Mean absolute difference between two lines of pixels (rows or columns).
double lineDifference(const engine::Image& image, bool rows, int a, int b) {
    // A row is as long as the image is wide, a column as long as it is high.
    const int length = rows ? image.width() : image.height();
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const engine::Color p = rows ? image.pixel(i, a) : image.pixel(a, i);
        const engine::Color q = rows ? image.pixel(i, b) : image.pixel(b, i);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    // The three channel differences are added and not averaged, so the result runs from 0 to 3,
    // with 3 for black against white. Alpha is left out.
    return sum / length;
}

// Where the texture repeats, its last line meets its first about as smoothly as a typical
// pair of neighbouring lines inside it.
void expectSeamless(const engine::Image& image, bool rows) {
    const int count = rows ? image.height() : image.width();
    // Holds one difference for each pair of neighbours, so count - 1 values. The image needs at
    // least two lines, or there is no median to read.
    std::vector<double> inside;
    for (int i = 0; i + 1 < count; ++i) {
        inside.push_back(lineDifference(image, rows, i, i + 1));
    }
    // Puts the middle value in its sorted place without sorting the rest. A median is used because
    // a few sharp edges inside the texture would raise a mean and let a visible seam pass.
    std::nth_element(inside.begin(),
                     inside.begin() + static_cast<std::ptrdiff_t>(inside.size() / 2), inside.end());
    const double median = inside[inside.size() / 2];
    // With a median of 0.02 the seam may differ by up to 0.03. The tiny addition keeps rounding
    // from failing a texture whose typical neighbours are equal.
    EXPECT_LE(lineDifference(image, rows, count - 1, 0), median * 1.5 + 1e-6);
}

TEST(Art, TexturesRepeatWithoutASeamWhereTheyScroll) {
    for (int look = 0; look < Art::kRoadLookCount; ++look) {
        SCOPED_TRACE(look);
        // Roads must join from the last row to the first, the level background from the last
        // column to the first.
        expectSeamless(*Art::road(look), true);
    }
    expectSeamless(*Art::levelBackground(), false);
}

TEST(Art, RoadLooksDiffer) {
    // All pairs of looks 0, 1 and 2 are written out; a further look would need its own pairs.
    EXPECT_NE(Art::road(0)->pixels(), Art::road(1)->pixels());
    EXPECT_NE(Art::road(1)->pixels(), Art::road(2)->pixels());
    EXPECT_NE(Art::road(0)->pixels(), Art::road(2)->pixels());
}

TEST(Art, WhiteIsOneOpaqueWhitePixelOfOneUnit) {
    const Art::SpriteRef white = Art::white();
    ASSERT_EQ(white->image->width(), 1);
    ASSERT_EQ(white->image->height(), 1);
    EXPECT_EQ(white->image->pixel(0, 0), (engine::Color{1, 1, 1, 1}));
    // Being one unit wide, the sprite has a width in units equal to its horizontal scale.
    EXPECT_EQ(white->worldSize().x, 1.0f);
}

} // namespace
