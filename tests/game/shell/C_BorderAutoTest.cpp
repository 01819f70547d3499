/*
 * Checks that C_BorderAuto moves an object to the left or right edge of the main camera's view for
 * two screen widths. Each case builds its own world, because the width is part of the options the
 * world is made from, and one step lets the component place the object.
 */
#include "game/shell/C_BorderAuto.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using engine::TextAnchor;
using testing_support::TestWorld;

TEST(BorderAuto, PinsToTheEdgesOfTheViewWhateverTheScreenWidth) {
    struct Case {
        float screenWidth;
        TextAnchor anchor;
        float x;
    };
    // The edge is half the view's width: 720 / 1280 = 0.5625 and 960 / 1280 = 0.75. The other
    // anchors leave x at its starting 0.2.
    const Case cases[] = {
        {720, TextAnchor::MiddleLeft, -0.5625f}, {720, TextAnchor::MiddleRight, 0.5625f},
        {960, TextAnchor::MiddleLeft, -0.75f},   {960, TextAnchor::MiddleRight, 0.75f},
        {720, TextAnchor::UpperLeft, 0.2f},      {720, TextAnchor::MiddleCenter, 0.2f},
        {960, TextAnchor::LowerRight, 0.2f},
    };
    for (const Case& c : cases) {
        engine::WorldOptions options = testing_support::gameWorldOptions();
        options.identity.screen.width = static_cast<int>(c.screenWidth);
        TestWorld t(std::move(options));
        engine::GameObject& camera = t->createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0, 0, -10});
        camera.addComponent<engine::Camera>();
        engine::GameObject& pinned = t->createObject("pinned");
        pinned.transform().setPosition({0.2f, 0.7f, 3});
        pinned.addComponent<C_BorderAuto>().me_position = c.anchor;
        t.step();
        const engine::Vec3 p = pinned.transform().position();
        EXPECT_NEAR(p.x, c.x, 1e-5f) << c.screenWidth << " " << static_cast<int>(c.anchor);
        EXPECT_EQ(p.y, 0.7f);
        EXPECT_EQ(p.z, 3.0f);
    }
}
