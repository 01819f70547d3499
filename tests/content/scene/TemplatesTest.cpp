/*
 * Instantiates the registered templates in a small test world, without the full scene, and checks
 * that the parts the game code reaches through pointers are wired up. The fixture registers the
 * content with the world's resources first; botCar then looks a template up by path and places a
 * copy at a given x. The tests look at the copy's fields, slot positions and crash effect,
 * stepping the world where time matters.
 */
#include "content/Content.h"
#include "content/scene/BotCarTemplates.h"
#include "content/scene/EffectTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/levels/C_LevelBubbleItem.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropPart.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace content_test {
namespace {

using content::BotCarTemplates;

// One lane's x; the other lane is its mirror image at -kLane.
constexpr float kLane = C_GameCar::m_posSideWidth;

class SceneTemplates : public ::testing::Test {
protected:
    // The member t is already built when this body runs, so its resources can take the templates
    // before a test looks one up.
    SceneTemplates() { content::registerResources(t->resources()); }

    // The car belongs to the world in t, so the reference must not be kept beyond the test.
    C_GameDropCar& botCar(int _index, float _laneX = 0.0f) {
        const engine::Template* source = t->resources().findTemplate(BotCarTemplates::path(_index));
        EXPECT_NE(source, nullptr) << _index;
        return *t->instantiate(*source, {_laneX, 0, 0}).getComponent<C_GameDropCar>();
    }

    testing_support::TestWorld t;
};

TEST_F(SceneTemplates, EveryBotCarHasItsBodyEffectAndTwelveSlots) {
    for (int index = 0; index < BotCarTemplates::kCount; ++index) {
        const C_GameDropCar& car = botCar(index);
        EXPECT_EQ(car.mh_transMain, &car.transform());
        ASSERT_NE(car.mh_transCarOnly, nullptr);
        const engine::GameObject& body = car.mh_transCarOnly->gameObject();
        EXPECT_EQ(body.tag(), "car");
        EXPECT_NE(body.getComponent<engine::BoxCollider2D>(), nullptr);
        ASSERT_NE(car.mh_objEffectPoke, nullptr);
        EXPECT_FALSE(car.mh_objEffectPoke->activeSelf());
        for (const C_GameDropPart* part : car.mmh_dropPart) {
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->gameObject().tag(), "cri");
            EXPECT_NE(part->gameObject().getComponent<engine::BoxCollider2D>(), nullptr);
            EXPECT_NE(part->mh_objCristal, nullptr);
            EXPECT_NE(part->mh_objDiamant, nullptr);
            EXPECT_NE(part->mh_spRenCristal, nullptr);
            EXPECT_NE(part->mh_spRenDiamant, nullptr);
        }
    }
}

// A car's items lie on the road: slots 0-3 in its own lane, and the slots of its lane
// set in the other lane.
TEST_F(SceneTemplates, ItemSlotsFollowTheLaneSets) {
    struct Case {
        float carX;
        int firstSlotAcross; // the set used in that lane
    };
    // A car at kLane has slots 4 to 7 at -kLane, and a car at -kLane has slots 8 to 11 at kLane.
    // The set that is not used in the car's lane is left unchecked.
    for (const Case& c : {Case{kLane, 4}, Case{-kLane, 8}}) {
        const C_GameDropCar& car = botCar(0, c.carX);
        for (int slot = 0; slot < C_GameDropCar::kDropPartCount; ++slot) {
            const float x = car.mmh_dropPart[static_cast<size_t>(slot)]->transform().position().x;
            if (slot < 4) {
                EXPECT_NEAR(x, c.carX, 1e-5f) << slot;
            } else if (slot >= c.firstSlotAcross && slot < c.firstSlotAcross + 4) {
                EXPECT_NEAR(x, -c.carX, 1e-5f) << slot;
            }
        }
    }
}

TEST_F(SceneTemplates, CrashEffectEndsByItselfAndWithTheBodyBack) {
    C_GameDropCar& car = botCar(3);
    car.f_CarPoke();
    EXPECT_TRUE(car.mh_objEffectPoke->activeSelf());
    // The extra tenth of a second keeps the check clear of the exact frame in which the effect
    // ends.
    t.stepSeconds(BotCarTemplates::kCrashSeconds + 0.1f);
    EXPECT_FALSE(car.mh_objEffectPoke->activeSelf());

    // The second crash is cut short: one step after it the body is set active, and the next step
    // must switch the effect off without waiting for kCrashSeconds to pass.
    car.f_CarPoke();
    t.step();
    car.mh_transCarOnly->gameObject().setActive(true); // the car comes back on the road
    t.step();
    EXPECT_FALSE(car.mh_objEffectPoke->activeSelf());
}

TEST_F(SceneTemplates, BubbleAndPluginTemplatesAreRegistered) {
    const engine::Template* source =
        t->resources().findTemplate(content::EffectTemplates::kBubblePath);
    ASSERT_NE(source, nullptr);
    engine::GameObject* bubble = &t->instantiate(*source, {0, 0, 0});
    const auto* item = bubble->getComponent<C_LevelBubbleItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mh_trans, &bubble->transform());
    EXPECT_NE(bubble->getComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(t->resources().findTemplate("_PellixManager"), nullptr);
    EXPECT_NE(t->resources().findTemplate("_PellixSDKOnlyAdmob"), nullptr);
}

} // namespace
} // namespace content_test
