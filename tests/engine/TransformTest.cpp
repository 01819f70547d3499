#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using engine::GameObject;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// root at (1, 2, 0) turned 90 degrees and scaled 2; arm below it at local (1, 0, 0)
// turned another 90 degrees and scaled (1, 3).
struct Chain {
    explicit Chain(TestWorld& t)
        : root(t->createObject("root")), arm(t->createObject("arm", &root)),
          hand(t->createObject("hand", &arm)) {
        root.transform().setLocalPosition({1, 2, 0});
        root.transform().setLocalRotationZ(90);
        root.transform().setLocalScale({2, 2, 1});
        arm.transform().setLocalPosition({1, 0, 0});
        arm.transform().setLocalRotationZ(90);
        arm.transform().setLocalScale({1, 3, 1});
    }
    GameObject& root;
    GameObject& arm;
    GameObject& hand;
};

TEST(Transform, WorldPositionsGoThroughRotatedAndScaledParents) {
    TestWorld t;
    Chain c(t);
    struct Case {
        Vec3 handLocal;
        Vec3 world;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 4, 0}},  // the arm: (1, 0) doubled and turned onto +y
        {{1, 0, 0}, {-1, 4, 0}}, // half a turn in total: +x points to -x, scale 2 × 1
        {{0, 1, 0}, {1, -2, 0}}, // +y points to -y, scale 2 × 3
        {{0, 0, 5}, {1, 4, 5}},
    };
    for (const Case& k : cases) {
        c.hand.transform().setLocalPosition(k.handLocal);
        expectNear(c.hand.transform().position(), k.world, "hand");
    }
    EXPECT_FLOAT_EQ(c.hand.transform().rotationZ(), 180);
    EXPECT_EQ(c.hand.transform().lossyScale(), (Vec3{2, 6, 1}));
}

TEST(Transform, SettingAWorldPositionUnderParentsRoundTrips) {
    TestWorld t;
    Chain c(t);
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-3.5f, 7, 1}, Vec3{1, 4, 0}}) {
        c.hand.transform().setPosition(world);
        expectNear(c.hand.transform().position(), world, "position");
        expectNear(c.arm.transform().inverseTransformPoint(world),
                   c.hand.transform().localPosition(), "inverse");
    }
}

TEST(Transform, ReparentingKeepsLocalOrWorldPosition) {
    TestWorld t;
    Chain c(t);
    auto& loose = t->createObject("loose");
    loose.transform().setPosition({5, 5, 0});
    loose.setParent(&c.root, true);
    expectNear(loose.transform().position(), {5, 5, 0}, "kept world");
    loose.setParent(nullptr);
    expectNear(loose.transform().position(), loose.transform().localPosition(), "kept local");
}

} // namespace
