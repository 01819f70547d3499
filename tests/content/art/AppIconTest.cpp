#include "content/art/AppIcon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

using content::AppIcon;

// Whether a pixel is the car's red body rather than the garage's blue and purple backdrop.
bool carRed(const engine::Color& c) {
    return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f;
}

TEST(AppIcon, IsOpaqueOfItsSizeWithTheCarInTheMiddleAndTheBackdropAtTheCorners) {
    for (const auto kind : {AppIcon::Kind::any, AppIcon::Kind::maskable}) {
        const auto icon = AppIcon::paint(192, kind);
        ASSERT_EQ(icon->width(), 192);
        ASSERT_EQ(icon->height(), 192);
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < 192; ++x) {
                ASSERT_FLOAT_EQ(icon->pixel(x, y).a, 1.0f) << x << "," << y;
            }
        }
        EXPECT_TRUE(carRed(icon->pixel(96, 120)));
        for (const auto& [x, y] : {std::pair{2, 2}, {189, 2}, {2, 189}, {189, 189}}) {
            EXPECT_FALSE(carRed(icon->pixel(x, y)));
        }
    }
}

// A launcher's mask keeps a circle of radius 0.4 of the size: the maskable icon's car lies
// wholly inside it; the plain icon's car is larger.
TEST(AppIcon, TheMaskableCarFitsTheSafeCircle) {
    struct Count {
        int inside = 0, outside = 0; // the car's red pixels
    };
    const auto count = [](AppIcon::Kind kind) {
        const int size = 256;
        const auto icon = AppIcon::paint(size, kind);
        Count red;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
                if (carRed(icon->pixel(x, y))) {
                    ++(std::hypot(dx, dy) > 0.4 * size ? red.outside : red.inside);
                }
            }
        }
        return red;
    };
    const Count maskable = count(AppIcon::Kind::maskable);
    const Count plain = count(AppIcon::Kind::any);
    EXPECT_EQ(maskable.outside, 0);
    EXPECT_GT(maskable.inside, 0);
    EXPECT_GT(plain.inside + plain.outside, maskable.inside * 3 / 2);
}

} // namespace
