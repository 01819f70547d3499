/*
 * Casts rays through the main camera, as a press would, and checks that the object hit is the one
 * meant to take the press. expectShownButtonsOnTop does this for the buttons shown at the moment
 * and returns their names; hidden ones are skipped without a failure, so callers also look for the
 * names they expect in the returned set. Screens, frames and hidden buttons are brought up by
 * direct calls before the rays are cast. The last test checks tags and collider kinds instead of
 * hits.
 */
#include "tests/content/scene/ContentScene.h"

#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/garage/C_Menu_FrameCarBuy.h"
#include "game/garage/C_Menu_FrameSkiilTraining.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/levels/C_Level.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameFinish.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace content_test {
namespace {

namespace names = content::names;

// The reach of the ray; a collider farther along it than this does not count as hit.
constexpr float kTouchDistance = 50.0f;

// What a press at that world point hits through the main camera.
engine::GameObject* hitAt(ContentScene& _scene, engine::Vec3 _world) {
    // The point goes to the screen and back into a ray, keeping just x and y, so the depth of the
    // target has no say in what is hit first. Callers take a null result as nothing hit.
    engine::Camera& camera = _scene.mainCamera();
    const engine::Vec3 screen = camera.worldToScreenPoint(_world);
    engine::RaycastHit hit;
    engine::Physics::raycast(camera.screenPointToRay({screen.x, screen.y}), hit, kTouchDistance);
    return hit.object;
}

// The check goes by tag alone, so an object with a collider but another tag, such as the finish
// line's "fin", is not a button.
bool isButton(const engine::GameObject& _object) {
    return _object.tag() == "but" || _object.tag() == "but2" || _object.tag() == "butSound";
}

// Every button or touch area shown now is what a press on its centre hits; returns
// their names.
std::set<std::string> expectShownButtonsOnTop(ContentScene& _scene) {
    std::set<std::string> checked;
    for (const auto& object : _scene.t.world().objects()) {
        const auto* box = object->getComponent<engine::BoxCollider>();
        if (!box || !box->isActiveAndEnabled() || !isButton(*object)) {
            continue;
        }
        const engine::GameObject* hit = hitAt(_scene, box->worldCenter());
        // Objects are compared by address, so another object of the same name cannot pass. The
        // check does not stop the loop, and one run reports each covered button.
        EXPECT_EQ(hit, object.get())
            << object->name() << " is covered by " << (hit ? hit->name() : std::string("nothing"));
        checked.insert(object->name());
    }
    return checked;
}

// Shows each of the objects alone (they share one place) and checks it is on top.
void expectEachAloneOnTop(ContentScene& _scene, const std::vector<std::string_view>& _names) {
    for (std::string_view shown : _names) {
        // The others are switched off as the shown one is switched on, since otherwise two buttons
        // in one place would hide each other. After the call the last name in the list is the one
        // left active.
        for (std::string_view other : _names) {
            _scene.object(other).setActive(other == shown);
        }
        EXPECT_TRUE(expectShownButtonsOnTop(_scene).count(std::string(shown))) << shown;
    }
}

TEST(SceneTouch, GarageButtonsAreOnTop) {
    ContentScene scene;
    // This button is hidden while the first car is on show, so it is switched on by hand to be
    // checked with the rest.
    scene.object(names::kButLeft).setActive(true);
    const std::set<std::string> checked = expectShownButtonsOnTop(scene);
    for (std::string_view name :
         {names::kButQuit, names::kButRate, names::kButSite, names::kButLeft, names::kButRigth,
          names::kButPlay, names::kButMusic, names::kButSound}) {
        EXPECT_TRUE(checked.count(std::string(name))) << name;
    }
    for (std::string_view name : names::kButAdd) {
        EXPECT_TRUE(checked.count(std::string(name))) << name;
    }
    // These three take turns in one place, so they cannot be checked in a single pass.
    expectEachAloneOnTop(scene, {names::kButPlay, names::kButBuyCar, names::kButCarOpenLeft});
}

TEST(SceneTouch, OpenFramesCoverTheGarage) {
    struct Case {
        std::function<void()> open;
        std::string_view button;
    };
    const Case cases[] = {
        {[] { C_Menu_FrameCarBuy::mc_this->f_Show(1); }, names::kButBuyCarCristal},
        {[] { C_Menu_FrameSkiilTraining::mc_this->f_Show(C_Enums::CarSkill::up); },
         names::kButTraining},
    };
    // Each case gets a new scene, because a frame left open by the case before would cover the
    // next one.
    for (const Case& c : cases) {
        ContentScene scene;
        c.open();
        engine::GameObject& button = scene.object(c.button);
        const auto* frame = button.getComponentInParent<C_Menu_BaseFrame>();
        // The frame is found from its button through the parents, and the hits wait until its
        // status is open, so they are not taken halfway through the opening.
        ASSERT_TRUE(scene.stepUntil([&] { return frame->m_status == C_Enums::FrameStatus::open; }));
        EXPECT_EQ(hitAt(scene, button.transform().position()), &button) << c.button;
        // Every garage button lies under the dimming background or the frame itself now.
        for (std::string_view name :
             {names::kButQuit, names::kButRate, names::kButSite, names::kButRigth, names::kButPlay,
              names::kButAdd[0], names::kButMusic, names::kButSound}) {
            const engine::GameObject* hit = hitAt(scene, scene.object(name).transform().position());
            ASSERT_NE(hit, nullptr) << name;
            // The hit must belong to the frames and must not be a button: a press aimed at a
            // covered garage button may neither reach the garage nor set off something in the
            // frame.
            EXPECT_NE(hit->getComponentInParent<C_Menu_Frames>(), nullptr) << name;
            EXPECT_FALSE(isButton(*hit)) << name;
        }
    }
}

TEST(SceneTouch, LevelMapTilesAndButtonsAreOnTop) {
    ContentScene scene;
    scene.switchTo(*C_Level::mc_this);
    scene.t.step();
    scene.object(names::kLevelButLeft).setActive(true);
    const std::set<std::string> checked = expectShownButtonsOnTop(scene);
    for (int i = 0; i < names::kLevelTiles; ++i) {
        // A tile that was hidden would be skipped by the pass above, so its name is looked for
        // here.
        EXPECT_TRUE(checked.count(names::levelTile(i))) << i;
    }
    for (std::string_view name :
         {names::kLevelButBack, names::kLevelButLeft, names::kLevelButRigth}) {
        EXPECT_TRUE(checked.count(std::string(name))) << name;
    }
}

TEST(SceneTouch, RaceTouchAreaCoversTheWholeViewAtEveryZoom) {
    ContentScene scene;
    scene.switchTo(*C_Game::mc_this);
    engine::Camera& camera = scene.mainCamera();
    // A larger orthographic size shows more of the world, so at 2.5 the corners lie farther out
    // than at 1 and the touch area has to reach them as well.
    for (float size : {1.0f, 2.5f}) {
        camera.setOrthographicSize(size);
        // The four corners, taken one hundredth inside the edges, and the centre. A point right on
        // the edge could be lost to rounding.
        for (engine::Vec3 viewport : {engine::Vec3{0.01f, 0.01f, 0},
                                      {0.99f, 0.01f, 0},
                                      {0.5f, 0.5f, 0},
                                      {0.01f, 0.99f, 0},
                                      {0.99f, 0.99f, 0}}) {
            const engine::GameObject* hit = hitAt(scene, camera.viewportToWorldPoint(viewport));
            ASSERT_NE(hit, nullptr) << size;
            EXPECT_EQ(hit->name(), names::kRaceTouch);
        }
    }
    camera.setOrthographicSize(1.0f);
    // The whole set is compared, not just one name, so a further button shown during the race
    // fails the test too.
    EXPECT_EQ(expectShownButtonsOnTop(scene),
              std::set<std::string>{std::string(names::kRaceTouch)});
}

// The finish buttons lie in front of the touch area, even while it is still enabled.
TEST(SceneTouch, FinishButtonsAreOnTop) {
    ContentScene scene;
    scene.switchTo(*C_Game::mc_this);
    C_GameFinish& finish = *C_GameFinish::mc_this;
    // The finish screen is switched on by hand over the race screen, which leaves the touch area
    // enabled beneath the buttons.
    finish.gameObject().setActive(true);
    finish.mh_obFinishResult->setActive(true);
    scene.object(names::kFinishButMenu).setActive(true);
    // Next and restart share a place and are shown in turn, while the menu button has its own and
    // is checked afterwards.
    expectEachAloneOnTop(scene, {names::kFinishButNext, names::kFinishButReStart});
    EXPECT_TRUE(expectShownButtonsOnTop(scene).count(std::string(names::kFinishButMenu)));
}

// The tags the screens and the player car's trigger read, on the colliders they belong to.
TEST(SceneTouch, CollidersCarryTheTagsTheGameReads) {
    ContentScene scene;
    const struct {
        std::string name;
        const char* tag;
        bool isTrigger;
    } cases[] = {
        {std::string(names::kButPlay), "but", false},
        {std::string(names::kButBuyCarCristal), "but", false},
        {std::string(names::kButTraining), "but", false},
        {std::string(names::kButAdd[3]), "but2", false},
        {names::levelTile(11), "but", false},
        {std::string(names::kLevelButBack), "but2", false},
        {std::string(names::kLevelButRigth), "but2", false},
        {std::string(names::kRaceTouch), "but2", false},
        {std::string(names::kFinishButReStart), "but", false},
        {std::string(names::kFinishLine), "fin", true},
    };
    for (const auto& c : cases) {
        const engine::GameObject& object = scene.object(c.name);
        EXPECT_EQ(object.tag(), c.tag) << c.name;
        // The flag picks the collider kind to look for: the 2D one for the player car's trigger,
        // the other for rays from presses.
        if (c.isTrigger) {
            EXPECT_NE(object.getComponent<engine::BoxCollider2D>(), nullptr) << c.name;
        } else {
            EXPECT_NE(object.getComponent<engine::BoxCollider>(), nullptr) << c.name;
        }
    }
    // Only the frames' background goes by its name; it is no button.
    EXPECT_FALSE(isButton(scene.object(names::kFramesBackground)));
}

} // namespace
} // namespace content_test
