/*
 * Checks the orthographic camera's conversions between screen pixels and world positions, and the
 * choice of the main camera. The conversion tests place cameras through one helper and compare
 * results with hand-worked points, in both directions where it matters. A screen point's z carries
 * the depth in front of the camera, which lets a point pass from one camera's view into another's.
 */
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using engine::Camera;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

Camera& addCamera(TestWorld& t, const std::string& name, Vec3 position, float size = 1,
                  const std::string& tag = "Untagged") {
    auto& object = t->createObject(name);
    object.setTag(tag);
    object.transform().setPosition(position);
    auto& camera = object.addComponent<Camera>();
    camera.setOrthographicSize(size);
    return camera;
}

// At 1280 neighbouring floats lie about 0.00012 apart, more than this tolerance, so a screen
// height of 1280 has to come out exactly.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(CameraConversion, ScreenPointsMapOntoTheView) {
    // Size is half the view height and pixels count from the bottom left. In the last case x = 540
    // is 0.75 of the width, halfway from centre to right edge: 0.5 * 2.5 * 0.5625 = 0.703125.
    // Depth 4 from z = -10 gives -6.
    struct Case {
        float size;
        Vec3 screen;
        Vec3 world;
    };
    // 720 x 1280 screen: the view is 0.5625 times as wide as high.
    const Case cases[] = {
        {1, {0, 0, 0}, {-0.5625f, -1, -10}},
        {1, {720, 1280, 0}, {0.5625f, 1, -10}},
        {1, {360, 640, 10}, {0, 0, 0}},
        {2.5f, {0, 0, 0}, {-1.40625f, -2.5f, -10}},
        {2.5f, {540, 320, 4}, {0.703125f, -1.25f, -6}},
    };
    for (const Case& c : cases) {
        TestWorld t;
        Camera& camera = addCamera(t, "camera", {0, 0, -10}, c.size);
        const std::string what = "size " + std::to_string(c.size) + " at " +
                                 std::to_string(c.screen.x) + "," + std::to_string(c.screen.y);
        expectNear(camera.screenToWorldPoint(c.screen), c.world, what);
        expectNear(camera.worldToScreenPoint(c.world), c.screen, what);
    }
}

TEST(CameraConversion, RoundTripsForMovedAndZoomedCameras) {
    TestWorld t;
    Camera& camera = addCamera(t, "camera", {3, -2, -10});
    for (float size : {0.5f, 1.0f, 2.2f}) {
        camera.setOrthographicSize(size);
        // The last point lies far outside the view at each size, so the conversions must not clamp
        // to the screen.
        for (Vec3 world : {Vec3{3, -2, 0}, Vec3{3.4f, -1.1f, 5}, Vec3{-7, 12, -3}}) {
            expectNear(camera.screenToWorldPoint(camera.worldToScreenPoint(world)), world,
                       "size " + std::to_string(size));
        }
    }
}

TEST(CameraConversion, ViewEdgesFollowTheScreenShape) {
    struct Case {
        float width, height, leftEdge;
    };
    for (const Case c : {Case{720, 1280, -0.5625f}, Case{960, 1280, -0.75f}, Case{720, 720, -1}}) {
        engine::WorldOptions options;
        // The screen size goes into the options before the world is built from them.
        options.identity.screen = {static_cast<int>(c.width), static_cast<int>(c.height)};
        TestWorld t(std::move(options));
        Camera& camera = addCamera(t, "camera", {0, 0, -10});
        EXPECT_FLOAT_EQ(camera.aspect(), c.width / c.height);
        EXPECT_FLOAT_EQ(camera.screenToWorldPoint({0, 0, 0}).x, c.leftEdge) << c.width;
    }
}

TEST(CameraConversion, PointCarriedFromTheMainViewIntoTheEffectsView) {
    TestWorld t;
    Camera& main = addCamera(t, "main", {0, 0, -10});
    Camera& effects = addCamera(t, "effects", {10, 0, -10}, 2);
    const Vec3 screen = main.worldToScreenPoint({0.2f, 0.3f, 0});
    EXPECT_FLOAT_EQ(screen.z, 10); // depth in front of the camera
    // The point sits 0.2 right of and 0.3 above the main camera. The effects view is twice as
    // large, so the same pixel is 0.4 and 0.6 from its camera at x = 10.
    expectNear(effects.screenToWorldPoint(screen), {10.4f, 0.6f, 0}, "effects");
}

TEST(CameraConversion, RayThroughAScreenPointRunsAlongTheViewAxis) {
    TestWorld t;
    Camera& camera = addCamera(t, "camera", {1, 2, -10});
    // Right edge at half height: the origin is 0.5625 to the right of the camera, in the camera's
    // own plane.
    const engine::Ray ray = camera.screenPointToRay({720, 640});
    expectNear(ray.origin, {1.5625f, 2, -10}, "origin");
    expectNear(ray.direction, {0, 0, 1}, "direction");
}

TEST(CameraMain, IsTheEnabledCameraOfTheFirstActiveTaggedObject) {
    TestWorld t;
    EXPECT_EQ(Camera::main(), nullptr);
    addCamera(t, "effects", {10, 0, -10});
    Camera& inactive = addCamera(t, "old main", {}, 1, "MainCamera");
    Camera& disabled = addCamera(t, "disabled main", {}, 1, "MainCamera");
    Camera& main = addCamera(t, "main", {}, 1, "MainCamera");
    inactive.gameObject().setActive(false);
    disabled.setEnabled(false);
    EXPECT_EQ(Camera::main(), &main);
    // Once active again, the object created earlier wins over the current main camera, so
    // reactivating it does not put it last.
    inactive.gameObject().setActive(true);
    EXPECT_EQ(Camera::main(), &inactive);
}

} // namespace
