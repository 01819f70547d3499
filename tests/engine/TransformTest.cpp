/*
 * Checks the world position, rotation and scale of objects under moved, turned and scaled parents.
 * Most tests build the same chain of three objects and compare its world values with numbers
 * worked out by hand or with a plain reference that walks the parents on every call. Since world
 * values are kept between reads, several tests mix reads and changes in different orders, so that
 * a value left out of date would be seen. The last test compares two equal chains exactly, one
 * read often and one hardly at all.
 */
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// Compares each axis on its own with a small tolerance, as sines and cosines in float do not give
// whole numbers back.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// root at (1, 2, 0) turned 90 degrees and scaled 2; arm below it at local (1, 0, 0)
// turned another 90 degrees and scaled (1, 3).
struct Chain {
    // The hand keeps its default local values, so it starts exactly on the arm. The chain holds
    // only references, so the world in t must outlive it.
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
    // Members are initialised in the order they are declared. The arm needs root as its parent and
    // the hand needs arm, so this order must stay.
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
    // Second case, step by step: the arm scales (1, 0) by (1, 3) to (1, 0), turns it to (0, 1) and
    // adds (1, 0), giving (1, 1). Root doubles that to (2, 2), turns it to (-2, 2) and adds (1,
    // 2), giving (-1, 4).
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
    // The lossy scale is the product along the chain, axis by axis and without regard to the
    // turns: 2 × 1, 2 × 3 and 1 × 1.
    EXPECT_EQ(c.hand.transform().lossyScale(), (Vec3{2, 6, 1}));
}

TEST(Transform, SettingAWorldPositionUnderParentsRoundTrips) {
    TestWorld t;
    Chain c(t);
    // The last point is the arm's own place, where the hand's local position comes out as zero.
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{-3.5f, 7, 1}, Vec3{1, 4, 0}}) {
        c.hand.transform().setPosition(world);
        expectNear(c.hand.transform().position(), world, "position");
        // The arm is the hand's parent, so the arm's inverse of a world point is the local
        // position the hand must have there.
        expectNear(c.arm.transform().inverseTransformPoint(world),
                   c.hand.transform().localPosition(), "inverse");
    }
}

TEST(Transform, ReparentingKeepsLocalOrWorldPosition) {
    TestWorld t;
    Chain c(t);
    auto& loose = t->createObject("loose");
    loose.transform().setPosition({5, 5, 0});
    // Keeping the world place means finding a new local one: (5, 5) less root's (1, 2) is (4, 3),
    // turned back by 90 degrees (3, -4), and halved (1.5, -2).
    loose.setParent(&c.root, true);
    expectNear(loose.transform().position(), {5, 5, 0}, "kept world");
    loose.setParent(nullptr);
    // Without a parent nothing lies between local and world, so the two must agree.
    expectNear(loose.transform().position(), loose.transform().localPosition(), "kept local");
}

// The world values worked out afresh from the local ones, parent by parent.
struct Reference {
    Vec3 position;
    float rotation;
    Vec3 scale;
};
// Carries a local point up to the world, one parent at a time from the object itself to the top.
// Rotations are simply added, without bringing the sum back into one turn, and scales are
// multiplied axis by axis. Nothing is stored between calls, so the result cannot be out of date.
Reference referenceOf(const engine::Transform& tr, Vec3 local = {}) {
    Vec3 p = local;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    for (const engine::Transform* at = &tr; at; at = at->parent()) {
        const Vec3 s = at->localScale();
        const float r = at->localRotationZ() * engine::kDegToRad;
        // Scaling has to come before turning. With the arm's scale (1, 3) and 90 degrees, (0, 1)
        // becomes (0, 3) and then (-3, 0); the other way round it would end at (-1, 0).
        const Vec3 scaled{p.x * s.x, p.y * s.y, p.z * s.z};
        p = Vec3{scaled.x * std::cos(r) - scaled.y * std::sin(r),
                 scaled.x * std::sin(r) + scaled.y * std::cos(r), scaled.z} +
            at->localPosition();
        rotation += at->localRotationZ();
        scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
    }
    return {p, rotation, scale};
}

// Checks the object's own values and also a point taken to the world and back. The way back needs
// a scale other than zero on every axis, so callers must leave out flattened objects.
void expectMatchesReference(const GameObject& object, const std::string& what) {
    const engine::Transform& tr = object.transform();
    const Reference r = referenceOf(tr);
    expectNear(tr.position(), r.position, what + " position");
    EXPECT_NEAR(tr.rotationZ(), r.rotation, 1e-4f) << what;
    expectNear(tr.lossyScale(), r.scale, what + " scale");
    const Vec3 local{0.5f, -2, 1};
    const Vec3 world = tr.transformPoint(local);
    expectNear(world, referenceOf(tr, local).position, what + " point");
    expectNear(tr.inverseTransformPoint(world), local, what + " inverse");
}

// World values are kept between reads; every change above an object must reach it.
TEST(Transform, CachedWorldValuesFollowEveryChangeAboveThem) {
    TestWorld t;
    Chain c(t);
    GameObject& other = t->createObject("other");
    other.transform().setLocalPosition({-4, 1, 2});
    other.transform().setLocalRotationZ(-30);
    other.transform().setLocalScale({0.5f, 2, 1});
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other: each one changes the objects as the steps before left them,
    // so their order matters.
    const Step steps[] = {
        {"nothing changed", [] {}},
        {"root moves",
         [&] {
             c.root.transform().setLocalPosition({3, -1, 0});
         }},
        {"root turns", [&] { c.root.transform().setLocalRotationZ(45); }},
        {"root scales",
         [&] {
             c.root.transform().setLocalScale({1, 3, 2});
         }},
        {"arm moves in world",
         [&] {
             c.arm.transform().setPosition({7, 7, 0});
         }},
        {"arm goes under other", [&] { c.arm.setParent(&other); }},
        {"other moves",
         [&] {
             other.transform().translate({1, 1, 0});
         }},
        {"other turns", [&] { other.transform().setLocalRotationZ(120); }},
        {"arm back under root keeping world", [&] { c.arm.setParent(&c.root, true); }},
        {"root set to the same place",
         [&] {
             // Root has stood here since its first move, so this step covers setting a value that
             // does not change anything.
             c.root.transform().setLocalPosition({3, -1, 0});
         }},
        {"hand loose", [&] { c.hand.setParent(nullptr); }},
        {"hand under other", [&] { c.hand.setParent(&other, true); }},
        {"zero scale on the arm",
         [&] {
             c.arm.transform().setLocalScale({0, 1, 1});
         }},
    };
    for (const Step& step : steps) {
        // Read first so that the values are cached, then change and read again.
        for (GameObject* o : {&c.root, &c.arm, &c.hand, &other}) {
            (void)o->transform().position();
            (void)o->transform().inverseTransformPoint({1, 1, 1});
        }
        step.change();
        for (GameObject* o : {&c.root, &c.arm, &c.hand, &other}) {
            // With a zero scale the point's x is lost on the way to the world and cannot come
            // back, so only the position is compared. By that step the hand hangs under other,
            // which leaves just the arm to take this path.
            if (o->transform().lossyScale().x == 0) {
                expectNear(o->transform().position(), referenceOf(o->transform()).position,
                           std::string(step.what) + " " + o->name());
                continue;
            }
            expectMatchesReference(*o, std::string(step.what) + " " + o->name());
        }
    }
}

// A change walks down only where values were read since the last change: whichever
// objects were read in between, every one below a change follows it.
TEST(Transform, ChangesReachEveryObjectBelowWhateverWasReadBetweenThem) {
    struct Case {
        const char* what;
        std::vector<int> readFirst; // 0 root, 1 arm, 2 hand
        int firstChange;
        std::vector<int> readBetween;
        int secondChange;
    };
    // In the fifth case the hand is read after root's first move and so is up to date again. The
    // second move must reach it once more, although it had already been marked by the first.
    const Case cases[] = {
        {"nothing read, root twice", {}, 0, {}, 0},
        {"hand read, root twice", {2}, 0, {}, 0},
        {"hand read, arm then root", {2}, 1, {}, 0},
        {"hand read, arm read between, root", {2}, 1, {1}, 0},
        {"arm read, root, hand read, root", {1}, 0, {2}, 0},
        {"root read, root, arm read, arm", {0}, 0, {1}, 1},
        {"all read, arm, root read, root", {0, 1, 2}, 1, {0}, 0},
    };
    for (const Case& c : cases) {
        TestWorld t;
        Chain chain(t);
        GameObject* objects[] = {&chain.root, &chain.arm, &chain.hand};
        const auto read = [&](const std::vector<int>& which) {
            for (const int i : which) {
                (void)objects[i]->transform().position();
            }
        };
        // The second shift differs from the first, (2, -2) after (1, -1), so the total of (3, -3)
        // cannot be confused with either change alone.
        float shift = 1;
        const auto change = [&](int i) {
            objects[i]->transform().translate({shift, -shift, 0});
            shift += 1;
        };
        read(c.readFirst);
        change(c.firstChange);
        read(c.readBetween);
        change(c.secondChange);
        for (const GameObject* o : objects) {
            expectMatchesReference(*o, std::string(c.what) + " " + o->name());
        }
    }
}

TEST(Transform, AnAxisScaledToZeroMapsBackToZero) {
    TestWorld t;
    auto& flat = t->createObject("flat");
    flat.transform().setLocalPosition({1, 2, 0});
    flat.transform().setLocalScale({0, 2, 1});
    // Less the position, (5, 4, 3) is (4, 2, 3). The y is halved to 1 and z stays 3, while x gives
    // 0 instead of a division by zero.
    expectNear(flat.transform().inverseTransformPoint({5, 4, 3}), {0, 1, 3}, "flat");
    auto& child = t->createObject("child", &flat);
    child.transform().setPosition({9, 6, 0});
    // The same rule through a parent: (9, 6) less (1, 2) is (8, 4), which becomes (0, 2). The
    // child therefore does not reach the x it was given.
    expectNear(child.transform().localPosition(), {0, 2, 0}, "child of flat");
}

} // namespace

// Turning and moving an object whose world values are out of date gives, to the bit, what
// the same calls give on an object whose values were just rebuilt.
TEST(Transform, AChangedObjectTurnsAndMovesAsIfItsValuesWereRebuilt) {
    TestWorld t;
    Chain read(t);
    Chain unread(t);
    const Vec3 moves[] = {{0.3f, -0.7f, 0}, {-1.1f, 0.01f, 0.5f}, {0.25f, 2.5f, 0}};
    for (int frame = 0; frame < 3; ++frame) {
        for (Chain* c : {&read, &unread}) {
            // Changing the parents puts the world values of both hands out of date at the start of
            // every frame.
            c->root.transform().setLocalPosition({1.0f + 0.37f * frame, 2, 0});
            c->arm.transform().setLocalRotationZ(90.0f + 13.0f * frame);
        }
        (void)read.hand.transform().position(); // rebuilds the hand's values
        EXPECT_EQ(unread.hand.transform().rotationZ(), read.hand.transform().rotationZ());
        for (const Vec3 move : moves) {
            // The first hand is read after each move and so rebuilt each time; the second takes
            // all three moves without its position being read in between.
            read.hand.transform().translate(move);
            (void)read.hand.transform().position();
            unread.hand.transform().translate(move);
        }
        const Vec3 want = read.hand.transform().localPosition();
        const Vec3 got = unread.hand.transform().localPosition();
        // Compared exactly and not with a tolerance: even a difference in the last bit would add
        // up over many frames.
        EXPECT_EQ(got.x, want.x) << frame;
        EXPECT_EQ(got.y, want.y) << frame;
        EXPECT_EQ(got.z, want.z) << frame;
    }
    EXPECT_EQ(unread.hand.transform().position().x, read.hand.transform().position().x);
    EXPECT_EQ(unread.hand.transform().rotationZ(), read.hand.transform().rotationZ());
}
