#pragma once
// A world running in a real window (the test command provides a display through Xvfb),
// with sound on SDL's dummy driver, and helpers to read the drawn frame back at the game's
// screen points. The window tests hold the display one at a time (a CTest resource lock),
// so that no window covers another or takes its focus.
#include "engine/backends/sdl/SdlFrontEnd.h"
#include "engine/render/Image.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace window_tests {

class WindowFixture : public testing::Test {
protected:
    // The window in points; 360 x 640 gives a 360 x 640 game screen.
    void open(int width = 360, int height = 640) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        try {
            frontEnd = std::make_unique<engine::sdl::SdlFrontEnd>(
                t.world(), engine::sdl::WindowOptions{width, height});
        } catch (const std::exception& error) {
            FAIL() << "the window tests need a display (run them under xvfb-run): " << error.what();
        }
    }

    // Runs frames, then reads back what the window shows.
    void runAndCapture(int frames = 3) {
        ASSERT_TRUE(frontEnd->runFrames(frames));
        shot = frontEnd->readPixels();
    }

    // The captured colour at a game screen point (pixels, origin bottom left).
    engine::Color colorAt(engine::Vec2 screen) const {
        const engine::Vec2 area = frontEnd->letterbox().toArea(screen);
        return shot->pixel(frontEnd->letterbox().x() + static_cast<int>(area.x),
                           frontEnd->letterbox().y() + static_cast<int>(area.y));
    }

    testing_support::TestWorld t;
    std::unique_ptr<engine::sdl::SdlFrontEnd> frontEnd; // closes before the world ends
    std::unique_ptr<engine::Image> shot;
};

inline testing::AssertionResult near(engine::Color actual, engine::Color expected,
                                     float tolerance = 0.03f) {
    const bool close = std::abs(actual.r - expected.r) <= tolerance &&
                       std::abs(actual.g - expected.g) <= tolerance &&
                       std::abs(actual.b - expected.b) <= tolerance;
    if (close) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") instead of ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

} // namespace window_tests
