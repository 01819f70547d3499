/*
 * Steps one open window through a series of sleep timeouts and compares SDL's screen saver state
 * with the expected one after each.
 */
#include "WindowFixture.h"

#include "engine/app/Screen.h"

#include <gtest/gtest.h>

namespace {

class DesktopScreenSaverTest : public window_tests::WindowFixture {};

TEST_F(DesktopScreenSaverTest, ScreenSaverIsOffOnlyWhileTheGameAsksNeverToSleep) {
    open();
    ASSERT_TRUE(frontEnd);
    // Never-sleep comes again after the system setting, so the saver has to switch both ways
    // within one run.
    const struct {
        int timeout;
        bool saverOn;
    } cases[] = {
        {engine::Screen::kNeverSleep, false},
        {engine::Screen::kSystemSetting, true},
        {engine::Screen::kNeverSleep, false},
        {30, true},
    };
    for (const auto& c : cases) {
        t->screen().setSleepTimeout(c.timeout);
        ASSERT_TRUE(frontEnd->frame());
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, c.saverOn) << c.timeout;
    }
}

} // namespace
