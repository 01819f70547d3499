#include "game/shell/C_Effector.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/shell/C_EffectTimerHide.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using engine::Vec3;
using testing_support::TestWorld;

namespace {

// An effect template: an inactive root named fx<index> that removes itself after `life`.
engine::Template effectTemplate(int index, float life) {
    return [index, life](engine::World& world) -> engine::GameObject& {
        engine::GameObject& root = world.createObject("fx" + std::to_string(index));
        root.addComponent<C_EffectTimerHide>().m_period = life;
        root.transform().setLocalRotationZ(30);
        root.setActive(false);
        return root;
    };
}

struct Effects : ::testing::Test {
    TestWorld t;
    engine::GameObject& mainObject = t->createObject("Main Camera");
    engine::Camera& mainCamera = mainObject.addComponent<engine::Camera>();
    engine::GameObject& effectObject = t->createObject("Effect Camera");
    engine::Camera& effectCamera = effectObject.addComponent<engine::Camera>();
    C_Effector& effector = t->createObject("effector").addComponent<C_Effector>();
    // Lifetime of each effect template.
    std::array<float, 4> lives{10.0f, 10.0f, 10.0f, 10.0f};

    void SetUp() override {
        mainObject.setTag("MainCamera");
        mainObject.transform().setPosition({0, 0, -10});
        // Twice the main camera's view, centred on the fireworks area.
        effectObject.transform().setPosition({10, 0, -10});
        effectCamera.setOrthographicSize(2);
        effector.mh_cameraMain = &mainCamera;
        effector.mh_cameraEffect = &effectCamera;
        for (int i = 0; i < 4; ++i) {
            effector.mmh_effects.push_back(effectTemplate(i, lives[static_cast<size_t>(i)]));
        }
        effector.f_Init();
    }
    // Every effect of that name, shown or hidden.
    std::vector<engine::GameObject*> spawned(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (const auto& o : t.world().objects()) {
            if (o->name() == name && !o->destroyed()) {
                found.push_back(o.get());
            }
        }
        return found;
    }
    // The effects of that name on the screen.
    std::vector<engine::GameObject*> shown(const std::string& name) {
        std::vector<engine::GameObject*> found = spawned(name);
        std::erase_if(found, [](const engine::GameObject* o) { return !o->activeSelf(); });
        return found;
    }
    size_t placeOf(const engine::GameObject* object) {
        const auto& objects = t.world().objects();
        return static_cast<size_t>(
            std::find_if(objects.begin(), objects.end(),
                         [object](const auto& o) { return o.get() == object; }) -
            objects.begin());
    }
};

// Crash effects that go off after 0.11 seconds.
struct ShortCrash : Effects {
    ShortCrash() { lives[2] = 0.11f; }
};

// Fireworks that go off after 1.2 seconds, while their finish goes on.
struct ShortFireworks : Effects {
    ShortFireworks() { lives[3] = 1.2f; }
};

} // namespace

TEST_F(Effects, ShownJustAboveTheCarInTheEffectCamerasWorld) {
    EXPECT_EQ(C_Effector::mc_this, &effector);
    struct Case {
        int index;
        float expectedY; // twice (car y + offset): the effect camera shows twice as much
    };
    const Case cases[] = {{0, 2 * 0.5f}, {1, 2 * 0.5f}, {2, 2 * 0.9f}, {3, 2 * 1.4f}};
    for (const Case& c : cases) {
        effector.Show(c.index, {0.34f, 0.4f, 5.0f});
        const auto objects = shown("fx" + std::to_string(c.index));
        ASSERT_EQ(objects.size(), 1u) << c.index;
        const engine::GameObject& fx = *objects[0];
        EXPECT_TRUE(fx.activeSelf());
        EXPECT_NEAR(fx.transform().position().x, 10.68f, 1e-4f) << c.index;
        EXPECT_NEAR(fx.transform().position().y, c.expectedY, 1e-4f) << c.index;
        EXPECT_EQ(fx.transform().position().z, 0.0f);
        EXPECT_EQ(fx.transform().localRotationZ(), 0.0f);
    }
}

TEST_F(Effects, IndexWithoutTemplateIsAnErrorInTheLog) {
    const size_t before = t.world().objectCount();
    effector.Show(9, {0, 0, 0});
    EXPECT_EQ(t.world().objectCount(), before);
    EXPECT_TRUE(engine::Log::contains("effect 9", engine::LogLevel::Error));
}

TEST(EffectTimerHide, RemovesItsEffectWhenTheLifetimeIsUp) {
    struct Case {
        float life;
        int framesAlive; // frames after which the effect still exists
    };
    for (const Case& c : {Case{0.0f, 0}, Case{0.06f, 3}, Case{0.51f, 30}}) {
        TestWorld t;
        engine::GameObject& fx = t->instantiate(effectTemplate(0, c.life), {});
        fx.setActive(true);
        t.step(c.framesAlive);
        EXPECT_NE(t->find("fx0"), nullptr) << c.life;
        t.step();
        EXPECT_EQ(t->find("fx0"), nullptr) << c.life;
        EXPECT_EQ(t->objectCount(), 0u);
    }
}

// A kept effect is hidden, not removed, when its lifetime is up; restarted and shown again
// it lives its whole lifetime once more.
TEST(EffectTimerHide, AKeptEffectIsHiddenAndLivesItsLifetimeAgainAfterARestart) {
    TestWorld t;
    engine::GameObject& fx = t->instantiate(effectTemplate(0, 0.06f), {});
    auto& timer = *fx.getComponent<C_EffectTimerHide>();
    timer.m_keep = true;
    for (int round = 0; round < 2; ++round) {
        timer.f_Restart();
        fx.setActive(true);
        t.step(3);
        EXPECT_TRUE(fx.activeSelf()) << round;
        t.step();
        EXPECT_FALSE(fx.activeSelf()) << round;
        EXPECT_FALSE(fx.destroyed()) << round;
        t.step(30);
        EXPECT_EQ(t->objectCount(), 1u) << round;
    }
}

TEST_F(Effects, FinishFireworksAtRandomInTheirArea) {
    // Each lives longer than the longest finish (12 x 0.377 s).
    effector.ShowFinish();
    EXPECT_EQ(shown("fx3").size(), 1u); // the first at once
    int frames = 0;
    while (effector.isSequenceRunning("IEFinish") && frames < 1000) {
        t.step();
        ++frames;
    }
    const auto fireworks = shown("fx3");
    EXPECT_GE(fireworks.size(), 8u);
    EXPECT_LE(fireworks.size(), 12u);
    for (const engine::GameObject* fx : fireworks) {
        const Vec3 p = fx->transform().position();
        EXPECT_TRUE(p.x >= 8 && p.x <= 12 && p.y >= -2 && p.y <= 2) << p.x << "," << p.y;
        EXPECT_TRUE(fx->activeSelf());
    }
    const float seconds = static_cast<float>(frames) / 60.0f;
    EXPECT_GE(seconds, fireworks.size() * 0.144f);
    EXPECT_LE(seconds, fireworks.size() * 0.377f + 1.0f / 60.0f);
}

TEST_F(Effects, FinishFireworksEndWithTheEffector) {
    effector.ShowFinish();
    effector.gameObject().setActive(false);
    t.step(700);
    EXPECT_EQ(shown("fx3").size(), 0u); // the first is gone after its life, none followed
}

// A race effect is kept: when its lifetime is up it is hidden, and the next show of that
// kind uses it again for a full lifetime.
TEST_F(ShortCrash, RaceEffectsAreHiddenAndShownAgainNotMadeAgain) {
    const size_t made = spawned("fx2").size();
    effector.Show(2, {0, 0, 0});
    ASSERT_EQ(shown("fx2").size(), 1u);
    engine::GameObject& crash = *shown("fx2")[0];
    t.step(6);
    EXPECT_TRUE(crash.activeSelf());
    t.step(2);
    EXPECT_FALSE(crash.activeSelf());
    EXPECT_FALSE(crash.destroyed());

    effector.Show(2, {0.2f, 0, 0});
    ASSERT_EQ(shown("fx2").size(), 1u);
    EXPECT_EQ(shown("fx2")[0], &crash);
    EXPECT_TRUE(crash.activeSelf());
    EXPECT_NEAR(crash.transform().position().x, 10.4f, 1e-4f);
    EXPECT_EQ(crash.transform().localRotationZ(), 0.0f);
    // Shown while still on screen: a second one shows beside it.
    effector.Show(2, {0, 0, 0});
    EXPECT_EQ(shown("fx2").size(), 2u);
    EXPECT_EQ(spawned("fx2").size(), made);
    t.step(6);
    EXPECT_TRUE(crash.activeSelf());
    t.step(2);
    EXPECT_FALSE(crash.activeSelf());
    EXPECT_EQ(shown("fx2").size(), 0u);
}

// The effects a race shows are made when the effector is initialised, hidden, so a race
// makes no scene objects: not for its diamonds and crashes, nor for the fireworks.
TEST_F(Effects, TheRacesEffectsAreMadeAheadAndHidden) {
    for (int i = 0; i < 4; ++i) {
        const std::string name = "fx" + std::to_string(i);
        EXPECT_GE(spawned(name).size(), 2u) << name;
        EXPECT_EQ(shown(name).size(), 0u) << name;
    }
    EXPECT_GE(spawned("fx3").size(), 12u); // the most fireworks a finish shows
    const size_t objects = t->objectCount();
    for (int i = 0; i < 3; ++i) {
        effector.Show(i, {0, 0, 0});
        effector.Show(i, {0.34f, 0, 0});
    }
    for (int finish = 0; finish < 2; ++finish) {
        effector.ShowFinish();
        t.step(700);
    }
    EXPECT_EQ(t->objectCount(), objects);
}

// When every kept effect of a kind is on the screen, one more is made and kept too.
TEST_F(Effects, AShowWhileAllOfAKindAreOnScreenMakesOneMore) {
    const size_t made = spawned("fx2").size();
    for (size_t i = 0; i <= made; ++i) {
        effector.Show(2, {0, 0, 0});
    }
    EXPECT_EQ(shown("fx2").size(), made + 1);
    EXPECT_EQ(spawned("fx2").size(), made + 1);
    t.step(700);
    EXPECT_EQ(shown("fx2").size(), 0u);
    EXPECT_EQ(spawned("fx2").size(), made + 1);
}

// A later firework of a finish is drawn over the earlier ones (renderers draw in the order
// they were made), in every finish.
TEST_F(ShortFireworks, EachFireworkOfAFinishIsDrawnOverThoseBeforeIt) {
    for (int finish = 0; finish < 3; ++finish) {
        effector.ShowFinish();
        std::vector<const engine::GameObject*> order;
        for (int frames = 0; frames < 400; ++frames) {
            for (const engine::GameObject* fx : shown("fx3")) {
                if (std::find(order.begin(), order.end(), fx) == order.end()) {
                    order.push_back(fx);
                }
            }
            t.step();
        }
        ASSERT_GE(order.size(), 8u) << finish;
        for (size_t i = 1; i < order.size(); ++i) {
            EXPECT_LT(placeOf(order[i - 1]), placeOf(order[i])) << finish << " " << i;
        }
        t.step(700);
    }
}
