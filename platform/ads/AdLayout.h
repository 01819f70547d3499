#pragma once
// Banner sizes and screen positions.
//
// Heights in density-independent points (dp): a standard banner is 320 x 50; a smart
// banner spans the screen width and is 32 high on screens up to 400 dp high, 50 up to
// 720 dp, 90 above. Pixels = dp x the screen density (AdNetwork::screenDensity()).
namespace platform::ads {

enum class BannerSize { Smart, Standard };

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Height and width of a banner of that size on a screen, in pixels.
float bannerHeightPixels(BannerSize size, float screenHeightPixels, float density);
float bannerWidthPixels(BannerSize size, float screenWidthPixels, float density);

} // namespace platform::ads
