/*
 * Exercises the world's object tree and its frame loop: the order of start, update and sequence
 * steps, activity inherited from parents, deferred destruction, templates and scene reload. Small
 * components write a line to a shared journal when they are called, and a test steps the world and
 * compares the journal with the expected order. The journal outlives a single test, so tests that
 * read it clear it first. Objects are stepped in creation order, so the order of the createObject
 * calls is part of what several tests check.
 */
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

struct Probe : engine::Component {
    std::string tag;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void start() override { journal().push_back(tag + ".start"); }
    void update() override { journal().push_back(tag + ".update"); }
    // Waits before it writes, so starting it leaves no line and the first "seq" line appears in
    // the next frame. It has no end of its own and runs until it is stopped or its object goes
    // away.
    engine::Sequence Seq() {
        while (true) {
            co_await engine::NextFrame{};
            journal().push_back(tag + ".seq");
        }
    }
};

struct Destroyer : engine::Component {
    GameObject* victim = nullptr;
    void update() override {
        if (victim) {
            world().destroy(*victim);
            // Looks the victim up right after destroy, within the same update, to record whether
            // it can still be found.
            journal().push_back(std::string("alive-after-destroy=") +
                                (world().find(victim->name()) ? "yes" : "no"));
            // Cleared so that a later frame does not touch an object that no longer exists.
            victim = nullptr;
        }
    }
};

TEST(Scene, FrameRunsUpdatesInCreationOrderThenSequences) {
    journal().clear();
    TestWorld t;
    auto& a = t->createObject("a").addComponent<Probe>("a");
    t->createObject("b").addComponent<Probe>("b");
    a.startSequence("s", a.Seq());
    t.step();
    // The sequence belongs to "a", yet its line comes after the updates of "b": sequences resume
    // once all updates of the frame are done.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"a.start", "a.update", "b.start", "b.update", "a.seq"}));
}

TEST(Scene, ActiveInHierarchyNeedsEveryParentActive) {
    TestWorld t;
    auto& root = t->createObject("root");
    auto& mid = t->createObject("mid", &root);
    auto& leaf = t->createObject("leaf", &mid);
    mid.setActive(false);
    // Switching off a parent leaves the child's own flag alone. That is why the leaf is active
    // again later without a call of its own, and find passes over it in the meantime.
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_EQ(t->find("leaf"), nullptr);
    mid.setActive(true);
    EXPECT_EQ(t->find("leaf"), &leaf);
}

// After any series of activations and moves between parents, an object is active in the
// hierarchy exactly when it and every object above it are active.
TEST(Scene, ActiveInHierarchyFollowsEveryActivationAndMove) {
    TestWorld t;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        // Builds a binary tree: objects 1 and 2 go under 0, 3 and 4 under 1, and 11 under 5.
        GameObject* parent = i == 0 ? nullptr : objects[static_cast<size_t>((i - 1) / 2)];
        objects.push_back(&t->createObject("o" + std::to_string(i), parent));
    }
    // Works the answer out afresh by walking up to the top, as a reference for what the engine
    // reports.
    const auto expected = [](const GameObject& o) {
        for (const GameObject* p = &o; p; p = p->parent()) {
            if (!p->activeSelf()) {
                return false;
            }
        }
        return true;
    };
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t below) {
        // A fixed seed makes each run repeat the same series, so a failing step number can be
        // reproduced. The unsigned arithmetic wraps by design, and the low eight bits are dropped
        // because they repeat quickly in this kind of generator.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int step = 0; step < 400; ++step) {
        GameObject& o = *objects[next(12)];
        if (next(4) == 0) { // a move under an object that is not below it, or to the top
            GameObject* target = objects[next(12)];
            // Walks up from the target, and on meeting the object being moved clears the target,
            // which also ends the loop. The object then goes to the top. Without this it could end
            // up below itself, and every walk towards the top would go round for ever.
            for (const GameObject* p = target; p && target; p = p->parent()) {
                target = p == &o ? nullptr : target;
            }
            o.setParent(target);
        } else {
            o.setActive(next(2) == 0);
        }
        // One change can affect a whole subtree, so all objects are compared after every step, not
        // just the one that was touched.
        for (const GameObject* each : objects) {
            ASSERT_EQ(each->activeInHierarchy(), expected(*each))
                << each->name() << " after step " << step;
        }
    }
}

TEST(Scene, InactiveComponentsGetNoCallsAndStartOnFirstActiveFrame) {
    journal().clear();
    TestWorld t;
    auto& o = t->createObject("o");
    o.addComponent<Probe>("p");
    o.setActive(false);
    // Two frames pass without a start. It is held back until the object is active and then comes
    // right before the first update.
    t.step(2);
    EXPECT_TRUE(journal().empty());
    o.setActive(true);
    t.step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"p.start", "p.update"}));
}

// Switches other objects while the frame's updates run.
struct Switcher : engine::Component {
    GameObject* wake = nullptr;
    GameObject* sleep = nullptr;
    // Writes its line before switching anything, so the journal shows which updates ran before and
    // after the change.
    void update() override {
        journal().push_back("switch");
        if (wake) {
            wake->setActive(true);
        }
        if (sleep) {
            sleep->setActive(false);
        }
    }
};

// Many components, most of them inactive: a frame visits the active ones in creation
// order, and one switched on or off earlier in the same frame is run, or not, by what it is
// when its turn comes. Destroys in between keep the order and every one's activity.
TEST(Scene, UpdatesFollowActivityChangedEarlierInTheSameFrame) {
    journal().clear();
    TestWorld t;
    std::vector<GameObject*> probes;
    auto& first = t->createObject("first").addComponent<Probe>("first");
    auto& switcher = t->createObject("switcher").addComponent<Switcher>();
    for (int i = 0; i < 150; ++i) {
        GameObject& o = t->createObject("p" + std::to_string(i));
        o.addComponent<Probe>("p" + std::to_string(i));
        // Two probes out of 150 stay active. All were created after the switcher, so their turns
        // come later in the frame than its changes.
        o.setActive(i == 70 || i == 130);
        probes.push_back(&o);
    }
    t.step(); // every start runs
    journal().clear();
    switcher.wake = probes[100];
    switcher.sleep = probes[130];
    // The object is already active, so this must neither start it again nor give it a second turn.
    first.gameObject().setActive(true);
    t.step();
    // Probe 100 was asleep in the first frame, so it starts and updates in the very frame that
    // wakes it. Probe 130 was switched off before its turn and gets none.
    EXPECT_EQ(journal(), (std::vector<std::string>{"first.update", "switch", "p70.update",
                                                   "p100.start", "p100.update"}));
    journal().clear();
    switcher.wake = probes[20];
    switcher.sleep = nullptr;
    t->destroy(*probes[10]);
    t->destroy(first.gameObject());
    t.step(); // the destroys come after this frame's updates
    journal().clear();
    switcher.wake = nullptr;
    t.step();
    // Probe 20 started in the frame whose journal was cleared, so just its update shows. Removing
    // "first" and probe 10 must not disturb the order or activity of the rest, and probe 130 is
    // still asleep.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"switch", "p20.update", "p70.update", "p100.update"}));
}

TEST(Scene, DestroyIsDeferredToTheEndOfTheFrameWithChildren) {
    journal().clear();
    TestWorld t;
    auto& victim = t->createObject("victim");
    t->createObject("child", &victim);
    t->createObject("killer").addComponent<Destroyer>().victim = &victim;
    t.step();
    // The victim could still be found right after destroy. By the end of the step it is gone
    // together with its child, which leaves the killer alone.
    EXPECT_EQ(journal(), (std::vector<std::string>{"alive-after-destroy=yes"}));
    EXPECT_EQ(t->find("victim"), nullptr);
    EXPECT_EQ(t->find("child"), nullptr);
    EXPECT_EQ(t->objectCount(), 1u);
}

TEST(Scene, InstantiateBuildsTheTemplateAtAWorldPositionUnderAParent) {
    TestWorld t;
    engine::Template bubble = [](engine::World& w) -> GameObject& {
        auto& root = w.createObject("bubble");
        w.createObject("shine", &root).transform().setLocalPosition({0, 1, 0});
        return root;
    };
    auto& parent = t->createObject("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 1});
    GameObject& made = t->instantiate(bubble, {3, 4, 0}, &parent);
    EXPECT_EQ(made.parent(), &parent);
    EXPECT_EQ(made.transform().position(), (Vec3{3, 4, 0}));
    // The given position is in world space, so the local one undoes the parent's offset and scale:
    // (3 - 10) / 2 = -3.5 and 4 / 2 = 2.
    EXPECT_EQ(made.transform().localPosition(), (Vec3{-3.5f, 2, 0}));
    // The child sits one unit above its root, and the parent's scale of 2 doubles that: 4 + 1 * 2
    // = 6.
    EXPECT_EQ(made.transform().child(0).position(), (Vec3{3, 6, 0}));
}

// Has no content because the searches below go by type alone.
struct Marker : engine::Component {};

TEST(Scene, ComponentInParentFindsTheNearestOwner) {
    TestWorld t;
    auto& root = t->createObject("root");
    auto& marker = root.addComponent<Marker>();
    auto& leaf = t->createObject("leaf", &t->createObject("mid", &root));
    EXPECT_EQ(leaf.getComponentInParent<Marker>(), &marker);
    EXPECT_EQ(leaf.getComponent<Marker>(), nullptr);
    // The root carries the marker itself and none of its children do, so this search has to
    // include the object it starts from.
    EXPECT_EQ(root.getComponentInChildren<Marker>(), &marker);
}

TEST(Scene, ReloadKeepsPersistentObjectsAndBuildsTheSceneAgain) {
    TestWorld t;
    int builds = 0;
    t->setSceneBuilder([&](engine::World& w) {
        ++builds;
        w.createObject("level");
    });
    t->loadScene();
    auto& kept = t->createObject("kept");
    t->keepAcrossLoads(kept);
    GameObject* firstLevel = t->find("level");
    t->requestSceneReload();
    t.step();
    // The first build came from loadScene and the second from the requested reload, carried out by
    // the end of this step.
    EXPECT_EQ(builds, 2);
    // The same address shows that the object itself survived the reload and was not built anew.
    EXPECT_EQ(t->find("kept"), &kept);
    ASSERT_NE(t->find("level"), nullptr);
    // The kept object and one new level: the old level must be gone. Its saved pointer is no
    // longer followed, since the object behind it was destroyed.
    EXPECT_EQ(t->objectCount(), 2u);
    (void)firstLevel;
}

} // namespace
