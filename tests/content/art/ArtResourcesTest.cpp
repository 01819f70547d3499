/*
 * Checks that the path built for a cristal or diamond is one under which the registered art loads.
 * The first test pins the spelling and the empty path for an index without a picture. The second
 * registers the art, loads each path and compares the result with what the drawing code gives
 * directly.
 */
#include "content/art/ArtResources.h"
#include "content/art/Art.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using content::Art;

TEST(ArtResources, PathsAreSpelledAsTheTrafficLoadsThem) {
    struct Case {
        std::string_view folder;
        int index;
        const char* path;
    };
    const Case cases[] = {
        {content::kCristalFolder, 0, "Game/Cristals/0_red"},
        {content::kCristalFolder, 3, "Game/Cristals/3_yellow"},
        {content::kCristalFolder, 4, "Game/Cristals/4_purpur"},
        {content::kDiamantFolder, 1, "Game/Diamants/1_green"},
        {content::kDiamantFolder, 2, "Game/Diamants/2_blue"},
        {content::kCristalFolder, 5, ""},
        {content::kCristalFolder, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(content::cristalPath(c.folder, c.index), c.path);
    }
}

TEST(ArtResources, EveryCristalAndDiamondLoadsByItsPath) {
    testing_support::TestWorld world;
    engine::Resources& resources = world->resources();
    content::registerArtResources(resources);
    // Registration comes first and the log is emptied after it, so the error count at the end
    // covers only the loads.
    engine::Log::clearCapture();

    const auto expectLoads = [&](std::string_view folder, int count, auto draw) {
        for (int i = 0; i < count; ++i) {
            const std::string path = content::cristalPath(folder, i);
            SCOPED_TRACE(path);
            const auto sprite = resources.sprite(path);
            // A fatal assertion leaves only this lambda, so the diamonds are still tried when a
            // cristal fails.
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->pivot, (engine::Vec2{0.5f, 0.5f}));
            // The number in the path must equal the colour's enum value.
            EXPECT_EQ(sprite->image->pixels(),
                      draw(static_cast<C_Enums::CristalColor>(i))->image->pixels());
        }
    };
    expectLoads(content::kCristalFolder, C_Enums::kCristalColorCount, Art::cristal);
    expectLoads(content::kDiamantFolder, content::kDiamantCount, Art::diamond);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

} // namespace
