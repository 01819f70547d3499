/*
 * Casts rays into a small world of box colliders and checks which box is hit, where, and how far
 * away. The tests build their boxes through addBox, then call the static Physics::raycast, which
 * takes no world and so relies on the TestWorld that is alive at that moment. The cases cover
 * disabled and inactive boxes, the distance limit, misses, transforms inherited from a parent, and
 * rays made by a camera from a screen point.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// The collider keeps its default size of 1 on each side, centred on the object, unless the caller
// changes it; several expected distances rest on this.
BoxCollider& addBox(TestWorld& t, const std::string& name, Vec3 position,
                    GameObject* parent = nullptr) {
    auto& object = t->createObject(name, parent);
    object.transform().setPosition(position);
    return object.addComponent<BoxCollider>();
}

// From z = -10 straight along +z through the origin.
const Ray kForward{{0, 0, -10}, {0, 0, 1}};

// Turns a miss into "none", so hits and misses compare against the same expected string.
std::string hitName(const RaycastHit& hit) {
    return hit.object ? hit.object->name() : "none";
}

struct NearestCase {
    const char* what;
    bool disableNear;
    bool deactivateNearParent;
    bool disableFar;
    const char* expected;
};

class RaycastNearest : public testing::TestWithParam<NearestCase> {};

TEST_P(RaycastNearest, HitsTheNearestEnabledBoxOfAnActiveObject) {
    const NearestCase& c = GetParam();
    TestWorld t;
    // The far box is created first, so creation order alone cannot pick the near one.
    BoxCollider& far = addBox(t, "far", {0, 0, 5});
    auto& parent = t->createObject("parent");
    BoxCollider& near = addBox(t, "near", {0, 0, 0}, &parent);
    near.setEnabled(!c.disableNear);
    // Only the parent is switched off; the near box stays enabled itself, so it must drop out
    // through its ancestor.
    parent.setActive(!c.deactivateNearParent);
    far.setEnabled(!c.disableFar);

    RaycastHit hit;
    const bool hitSomething = Physics::raycast(kForward, hit, 50);
    EXPECT_EQ(hitSomething, std::string(c.expected) != "none") << c.what;
    EXPECT_EQ(hitName(hit), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastNearest,
    testing::Values(NearestCase{"both enabled", false, false, false, "near"},
                    NearestCase{"near disabled", true, false, false, "far"},
                    NearestCase{"near under an inactive parent", false, true, false, "far"},
                    NearestCase{"only the far one is gone", false, false, true, "near"},
                    NearestCase{"both gone", true, false, true, "none"}));

TEST(Raycast, FillsTheHitRecordAtTheEntryPoint) {
    TestWorld t;
    BoxCollider& box = addBox(t, "button", {0.2f, 0.1f, 0});
    box.gameObject().setTag("but");
    // Depth 2 around z = 0 puts the front face at z = -1, which is 9 from the ray's start at z =
    // -10.
    box.setSize({1, 1, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({{0.2f, 0.1f, -10}, {0, 0, 3}}, hit, 50));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.object->tag(), "but");
    EXPECT_FLOAT_EQ(hit.distance, 9); // the direction's length does not matter
    EXPECT_FLOAT_EQ(hit.point.z, -1);
    EXPECT_FLOAT_EQ(hit.point.x, 0.2f);
}

TEST(Raycast, MaxDistanceLimitsTheHit) {
    struct Case {
        float maxDistance;
        bool hits;
    };
    // The entry distance is 9.5: a limit just below it misses and a limit equal to it hits, so the
    // limit is inclusive.
    for (const Case c : {Case{9.4f, false}, Case{9.5f, true}, Case{50, true}}) {
        TestWorld t;
        addBox(t, "box", {0, 0, 0}); // entered at z = -0.5, 9.5 from the origin
        RaycastHit hit;
        EXPECT_EQ(Physics::raycast(kForward, hit, c.maxDistance), c.hits) << c.maxDistance;
    }
}

// The ray runs along x = 0 from z = -10. The first box begins at x = 1.5, the second lies at
// negative distance, and the third spans z = -10.5 to -9.5, so the ray starts inside it and does
// not count as entering.
TEST(Raycast, MissesBoxesBesideBehindOrAroundTheOrigin) {
    TestWorld t;
    addBox(t, "beside", {2, 0, 0});
    addBox(t, "behind", {0, 0, -20});
    addBox(t, "around", {0, 0, -10});
    RaycastHit hit;
    // Filled beforehand, so the checks below can tell a cleared record from one that was never
    // touched.
    hit.object = &t->createObject("stale");
    EXPECT_FALSE(Physics::raycast(kForward, hit, 50));
    EXPECT_EQ(hit.collider, nullptr); // a miss leaves no stale record behind
    EXPECT_EQ(hit.object, nullptr);
}

TEST(Raycast, BoxFollowsParentScaleAndRotation) {
    TestWorld t;
    auto& parent = t->createObject("parent");
    parent.transform().setLocalScale({2, 2, 1});
    parent.transform().setLocalRotationZ(90);
    BoxCollider& box = addBox(t, "box", {}, &parent);
    box.setCenter({0.5f, 0, 0}); // turned onto the y axis and doubled: world centre (0, 1)

    struct Case {
        float x, y;
        bool hits;
    };
    // The doubled box covers x from -1 to 1 and y from 0 to 2. So (0.9, 1.9) lies just inside a
    // corner and x = 1.1 just outside; (1, 0) is where the centre would be if the parent's
    // rotation were ignored.
    for (const Case c :
         {Case{0, 1, true}, Case{0.9f, 1.9f, true}, Case{1.1f, 1, false}, Case{1, 0, false}}) {
        RaycastHit hit;
        EXPECT_EQ(Physics::raycast({{c.x, c.y, -10}, {0, 0, 1}}, hit, 50), c.hits)
            << c.x << "," << c.y;
    }
}

TEST(Raycast, ThroughTheMainCameraAtAScreenPoint) {
    TestWorld t; // 720 x 1280 screen
    auto& cameraObject = t->createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, -10});
    auto& camera = cameraObject.addComponent<engine::Camera>();
    addBox(t, "upper right", {0.3f, 0.5f, 0}).setSize({0.2f, 0.2f, 1});
    addBox(t, "lower left", {-0.3f, -0.5f, 0}).setSize({0.2f, 0.2f, 1});

    // World (0.3, 0.5) is at pixel (360 + 640 * 0.3, 640 + 640 * 0.5) when the view's
    // half-height is 1; zoomed out to 2 the same pixel shows (0.6, 1), which is empty.
    RaycastHit hit;
    // Finds the camera through Camera::main(), which needs the tag set above; the later rays use
    // the camera directly.
    ASSERT_TRUE(Physics::raycast(engine::Camera::main()->screenPointToRay({552, 960}), hit, 50));
    EXPECT_EQ(hitName(hit), "upper right");
    // The mirrored point: 360 - 640 * 0.3 = 168 and 640 - 640 * 0.5 = 320.
    ASSERT_TRUE(Physics::raycast(camera.screenPointToRay({168, 320}), hit, 50));
    EXPECT_EQ(hitName(hit), "lower left");

    camera.setOrthographicSize(2);
    EXPECT_FALSE(Physics::raycast(camera.screenPointToRay({552, 960}), hit, 50));
    // At half-height 2 a world unit is 320 pixels, so the box is now at 360 + 320 * 0.3 = 456 and
    // 640 + 320 * 0.5 = 800.
    ASSERT_TRUE(Physics::raycast(camera.screenPointToRay({456, 800}), hit, 50));
    EXPECT_EQ(hitName(hit), "upper right");
}

} // namespace
