/*
 * Checks the PNG codec through real files and plain byte vectors. An image that is saved, read
 * back and decoded must keep its size and pixels. Bytes that are no PNG must decode to null, and a
 * failed save must return false and log an error that names the path.
 */
#include "engine/backends/sdl/SdlImageCodec.h"
#include "engine/base/Log.h"
#include "engine/storage/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using engine::Color;
using engine::Image;
using engine::sdl::SdlImageCodec;

namespace {

// The process id in the name keeps test processes running at the same time from sharing a file.
std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("crystalroad-") + std::to_string(::getpid()) + "-" + name);
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    Image image(3, 2);
    image.setPixel(0, 0, {1, 0, 0, 1});
    image.setPixel(2, 0, {0, 1, 0, 0.5f});
    image.setPixel(1, 1, {0, 0, 1, 1});
    const auto file = tempFile("roundtrip.png");
    ASSERT_TRUE(SdlImageCodec::savePng(image, file));

    const auto bytes = engine::FileBytes::read(file);
    // Removed before the checks that may end the test, as the bytes are already in memory.
    std::filesystem::remove(file);
    ASSERT_TRUE(bytes);
    const auto decoded = SdlImageCodec::decodePng(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    EXPECT_EQ(decoded->pixels(), image.pixels());
}

TEST(ImageCodec, BytesThatAreNoPngDecodeToNothing) {
    // Begins with the first four bytes of the PNG signature and then departs from it.
    const std::vector<uint8_t> garbage = {0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_EQ(SdlImageCodec::decodePng(garbage), nullptr);
    EXPECT_EQ(SdlImageCodec::decodePng({}), nullptr);
}

TEST(ImageCodec, UnwritablePathIsAnErrorNotACrash) {
    engine::Log::setEchoToStderr(false);
    // Cleared so that the error found below comes from this save.
    engine::Log::clearCapture();
    const Image image(2, 2, Color{1, 1, 1, 1});
    EXPECT_FALSE(SdlImageCodec::savePng(image, "/nonexistent-dir/shot.png"));
    EXPECT_TRUE(engine::Log::contains("/nonexistent-dir/shot.png", engine::LogLevel::Error));
}

} // namespace
