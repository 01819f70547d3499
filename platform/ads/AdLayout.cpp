/*
 * Works out banner sizes in pixels from the banner kind, a screen extent and the density.
 */
#include "platform/ads/AdLayout.h"

namespace platform::ads {

namespace {
constexpr float kStandardWidthDp = 320.0f;
constexpr float kStandardHeightDp = 50.0f;

float smartHeightDp(float screenHeightDp) {
    if (screenHeightDp <= 400.0f) {
        return 32.0f;
    }
    if (screenHeightDp <= 720.0f) {
        return 50.0f;
    }
    return 90.0f;
}
} // namespace

float bannerHeightPixels(BannerSize size, float screenHeightPixels, float density) {
    // The height steps are in dp, so the pixels are divided first: 1280 pixels at density 2 are
    // 640 dp, giving 50 dp or 100 pixels.
    const float dp =
        size == BannerSize::Smart ? smartHeightDp(screenHeightPixels / density) : kStandardHeightDp;
    return dp * density;
}

float bannerWidthPixels(BannerSize size, float screenWidthPixels, float density) {
    return size == BannerSize::Smart ? screenWidthPixels : kStandardWidthDp * density;
}

} // namespace platform::ads
