/*
 * Checks which overlapping boxes are reported to each other, when and in what order. The tests
 * place bodies of one object, one box and one recorder in a world, step it, and read the names the
 * recorders noted. A contact is reported when it begins, to both sides, and again only after a
 * step in which it was gone. The two largest tests make random changes and compare every frame
 * with a simple model that tests all pairs. Model and world must go step for step, as both
 * remember the contacts of the frame before.
 */
#include "engine/base/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// Notes the other object's name before running the reaction, because the reaction may switch that
// object off or destroy it. The name is kept as a copy and so outlives the object.
struct ContactRecorder : engine::Component {
    std::vector<std::string> others;
    std::function<void(Collider2D&)> reaction;
    void onTriggerEnter2D(Collider2D& other) override {
        others.push_back(other.gameObject().name());
        if (reaction) {
            reaction(other);
        }
    }
};

// Only references to things the world owns: a body must not be used any more once its object is
// destroyed. The references also mean that a body can be copied but not assigned.
struct Body {
    GameObject& object;
    BoxCollider2D& box;
    ContactRecorder& recorder;
};

// The position is set in world terms after the parent is given, so the box lands there whatever
// the parent. With sides of 0.5, two unscaled, unturned boxes touch when their centres are less
// than 0.5 apart on both axes.
Body addBody(TestWorld& t, const std::string& name, Vec3 position, GameObject* parent = nullptr) {
    auto& object = t->createObject(name, parent);
    object.transform().setPosition(position);
    auto& box = object.addComponent<BoxCollider2D>();
    box.setSize({0.5f, 0.5f});
    return {object, box, object.addComponent<ContactRecorder>()};
}

using Strings = std::vector<std::string>;

TEST(TriggerContact, ReportedOnceToBothSidesWithTheOtherCollider) {
    TestWorld t;
    Body car = addBody(t, "car", {0, 0, 0});
    Body crystal = addBody(t, "crystal", {0, 2, 0});
    t.step(2);
    EXPECT_TRUE(car.recorder.others.empty());

    // Centres 0.1 and 0.3 apart, both below 0.5, so the boxes now overlap.
    crystal.object.transform().setPosition({0.1f, 0.3f, 0});
    t.step();
    EXPECT_EQ(car.recorder.others, Strings{"crystal"});
    EXPECT_EQ(crystal.recorder.others, Strings{"car"});

    crystal.object.transform().setPosition({-0.1f, 0.2f, 0}); // still overlapping
    // Five more frames in contact add nothing to either list.
    t.step(5);
    EXPECT_EQ(car.recorder.others.size(), 1u);
    EXPECT_EQ(crystal.recorder.others.size(), 1u);
}

TEST(TriggerContact, DeliveredToEveryActiveEnabledComponentOfTheObject) {
    TestWorld t;
    Body car = addBody(t, "car", {0, 0, 0});
    auto& second = car.object.addComponent<ContactRecorder>();
    auto& disabled = car.object.addComponent<ContactRecorder>();
    // Disabled before the first step, so this recorder shows that delivery looks at each component
    // and not just at the object.
    disabled.setEnabled(false);
    addBody(t, "bot", {0.2f, 0, 0});
    t.step();
    EXPECT_EQ(car.recorder.others, Strings{"bot"});
    EXPECT_EQ(second.others, Strings{"bot"});
    EXPECT_TRUE(disabled.others.empty());
}

struct BreakCase {
    const char* what;
    std::function<void(Body&, bool on)> set; // on = restore the contact
};

class TriggerReentry : public testing::TestWithParam<BreakCase> {};

// Enough boxes far from the others that contacts are found through the grid.
void addCrowd(TestWorld& t) {
    // The crowd stands in a row at y = 5, two units apart with boxes half a unit wide. Its members
    // touch neither each other nor the boxes near the origin.
    for (int i = 0; i < 40; ++i) {
        addBody(t, "crowd" + std::to_string(i), {static_cast<float>(i) * 2.0f, 5, 0});
    }
}

TEST_P(TriggerReentry, ReportedAgainOnceTheContactWasBroken) {
    // Run with few boxes and with many, since contacts may be found in different ways and both
    // must give the same reports.
    for (const bool crowded : {false, true}) {
        TestWorld t;
        if (crowded) {
            addCrowd(t);
        }
        auto& group = t->createObject("group");
        Body car = addBody(t, "car", {0, 0, 0});
        Body bot = addBody(t, "bot", {0.2f, 0, 0}, &group);
        t.step();
        ASSERT_EQ(car.recorder.others.size(), 1u);

        GetParam().set(bot, false);
        // The steps between are what break the contact: at least one frame has to be tested
        // without it before it can count as new.
        t.step(2);
        GetParam().set(bot, true);
        t.step(2);
        EXPECT_EQ(car.recorder.others, (Strings{"bot", "bot"}))
            << GetParam().what << (crowded ? ", among many" : "");
        EXPECT_EQ(bot.recorder.others, (Strings{"car", "car"}))
            << GetParam().what << (crowded ? ", among many" : "");
    }
}

// Switched off and on again between two frames, a box was never out of a test.
TEST(TriggerContact, NotReportedAgainWhenSwitchedOffAndOnBetweenFrames) {
    for (const bool crowded : {false, true}) {
        TestWorld t;
        if (crowded) {
            addCrowd(t);
        }
        Body car = addBody(t, "car", {0, 0, 0});
        Body bot = addBody(t, "bot", {0.2f, 0, 0});
        t.step();
        // No step runs between these calls, so the contact stays the old one and the list still
        // has one name at the end.
        bot.box.setEnabled(false);
        bot.box.setEnabled(true);
        bot.object.setActive(false);
        bot.object.setActive(true);
        t.step(2);
        EXPECT_EQ(car.recorder.others, Strings{"bot"}) << (crowded ? "among many" : "");
    }
}

// A box destroyed in a frame and a new one at its place make a new contact.
TEST(TriggerContact, ANewBoxWhereADestroyedOneWasIsANewContact) {
    TestWorld t;
    addCrowd(t);
    Body car = addBody(t, "car", {0, 0, 0});
    Body bot = addBody(t, "bot", {0.2f, 0, 0});
    t.step();
    t->destroy(bot.object);
    t.step();
    // The new box may be given the memory of the destroyed one, so a contact remembered by address
    // alone could be mistaken for the old one and go unreported.
    addBody(t, "bot2", {0.2f, 0, 0});
    t.step();
    EXPECT_EQ(car.recorder.others, (Strings{"bot", "bot2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerReentry,
    testing::Values(
        BreakCase{"object deactivated", [](Body& b, bool on) { b.object.setActive(on); }},
        BreakCase{"parent deactivated", [](Body& b, bool on) { b.object.parent()->setActive(on); }},
        BreakCase{"collider disabled", [](Body& b, bool on) { b.box.setEnabled(on); }},
        BreakCase{"moved apart",
                  [](Body& b, bool on) {
                      b.object.transform().setPosition({on ? 0.2f : 3.0f, 0, 0});
                  }},
        BreakCase{"sent to the far end of the float range", [](Body& b, bool on) {
                      // The values are still finite, as the largest float is about 3.4e38, but far
                      // beyond any int. Code that turns positions into whole cell numbers has to
                      // limit them first.
                      b.object.transform().setPosition({on ? 0.2f : -3e38f, on ? 0.0f : 3e38f, 0});
                  }}));

TEST(TriggerContact, NoneWhileABoxDoesNotTakePart) {
    struct Case {
        const char* what;
        std::function<void(Body& car, Body& bot)> setUp;
    };
    const Case cases[] = {
        {"collider disabled", [](Body&, Body& bot) { bot.box.setEnabled(false); }},
        {"object inactive", [](Body&, Body& bot) { bot.object.setActive(false); }},
        {"neither is a trigger",
         [](Body& car, Body& bot) {
             // Both have to be switched off, since a single trigger is enough for a contact.
             car.box.setTrigger(false);
             bot.box.setTrigger(false);
         }},
    };
    for (const Case& c : cases) {
        TestWorld t;
        Body car = addBody(t, "car", {0, 0, 0});
        Body bot = addBody(t, "bot", {0.2f, 0, 0});
        c.setUp(car, bot);
        t.step(3);
        EXPECT_TRUE(car.recorder.others.empty()) << c.what;
        EXPECT_TRUE(bot.recorder.others.empty()) << c.what;
    }
}

TEST(TriggerContact, OneTriggerIsEnoughForAContact) {
    TestWorld t;
    Body car = addBody(t, "car", {0, 0, 0});
    Body line = addBody(t, "finish", {0, 0.3f, 0});
    // The car's box keeps its default, which is to be a trigger, so the contact rests on that side
    // alone.
    line.box.setTrigger(false);
    t.step();
    EXPECT_EQ(car.recorder.others, Strings{"finish"});
}

TEST(TriggerContact, BoxesOnOneObjectDoNotTouchEachOther) {
    TestWorld t;
    Body car = addBody(t, "car", {0, 0, 0});
    // The second box lies at the same centre as the first, so it overlaps it; a report would put
    // the car's own name in its list.
    car.object.addComponent<BoxCollider2D>();
    t.step();
    EXPECT_TRUE(car.recorder.others.empty());
}

TEST(TriggerContact, BoxesFollowScaledAndRotatedParents) {
    TestWorld t;
    auto& bot = t->createObject("bot");
    bot.transform().setLocalScale({4, 4, 1});
    bot.transform().setLocalRotationZ(90);
    auto& slot = t->createObject("slot", &bot);
    slot.transform().setLocalPosition({0.25f, 0, 0});         // turned and scaled: world (0, 1)
    slot.addComponent<BoxCollider2D>().setSize({0.1f, 0.1f}); // 0.4 wide in the world
    Body car = addBody(t, "car", {0, 0.5f, 0}); // reaches up to 0.75, the slot down to 0.8
    t.step();
    EXPECT_TRUE(car.recorder.others.empty());
    // The car now spans x from 0.05 to 0.55 and y from 0.35 to 0.85. The slot spans -0.2 to 0.2
    // and starts at 0.8, so they overlap on both axes.
    car.object.transform().setPosition({0.3f, 0.6f, 0});
    t.step();
    EXPECT_EQ(car.recorder.others, Strings{"slot"});
}

TEST(TriggerContact, AHandlerDeactivatingTheOtherObjectStopsItsDelivery) {
    TestWorld t;
    Body car = addBody(t, "car", {0, 0, 0});
    Body crystal = addBody(t, "crystal", {0.1f, 0, 0});
    // The car was created first and hears of the contact first. Its reaction switches the crystal
    // off before the crystal's turn, so the crystal's list stays empty.
    car.recorder.reaction = [](Collider2D& other) { other.gameObject().setActive(false); };
    t.step();
    EXPECT_EQ(car.recorder.others, Strings{"crystal"});
    EXPECT_TRUE(crystal.recorder.others.empty());
}

TEST(TriggerContact, AHandlerMayDestroyEitherObject) {
    TestWorld t;
    Body car = addBody(t, "car", {0, 0, 0});
    Body crystal = addBody(t, "crystal", {0.1f, 0, 0});
    addBody(t, "other", {3, 0, 0});
    // Unlike switching off, destroying does not stop the delivery at once. The car's handler
    // destroys the crystal, yet the crystal's handler still runs, which is why the car is gone too
    // after the step.
    car.recorder.reaction = [&t](Collider2D& other) { t->destroy(other.gameObject()); };
    crystal.recorder.reaction = [&t](Collider2D& other) { t->destroy(other.gameObject()); };
    t.step();
    EXPECT_EQ(t->find("crystal"), nullptr);
    EXPECT_EQ(t->find("car"), nullptr);
    EXPECT_NE(t->find("other"), nullptr);
    // Further steps run with both partners of the remembered contact gone.
    t.step(2);
}

} // namespace

namespace {

// Every pair tested against every other, the way contacts are defined: the contacts of
// one frame as "first:second" names in creation order of the boxes (the bodies are in
// that order, one box each).
struct ContactModel {
    // The pairs that overlapped in the last step. Pairs are known by name, so names must be
    // unique.
    std::set<std::pair<std::string, std::string>> touching;
    // Returns the contacts that are new since the last call. Call it once for each frame, before
    // the world's own step, so that both see the same positions and switches.
    std::vector<std::string> step(const std::vector<Body>& bodies) {
        std::set<std::pair<std::string, std::string>> now;
        std::vector<std::string> entered;
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Starting behind i visits each pair once, with the box created first in front, and so
            // gives the order the world must report in.
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                const BoxCollider2D& a = bodies[i].box;
                const BoxCollider2D& b = bodies[j].box;
                if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled() ||
                    (!a.isTrigger() && !b.isTrigger())) {
                    // A pair left out here is also missing from the new set, so switching a box
                    // off for one frame makes its next overlap a new contact.
                    continue;
                }
                const engine::Rect ra = a.worldBounds();
                const engine::Rect rb = b.worldBounds();
                // Strict comparisons: boxes that share only an edge do not touch, as with 0 to 0.5
                // beside 0.5 to 1. A bound that is not a number makes a comparison false, so such
                // a box meets nobody.
                if (ra.x < rb.x + rb.width && rb.x < ra.x + ra.width && ra.y < rb.y + rb.height &&
                    rb.y < ra.y + ra.height) {
                    const auto pair = std::pair{bodies[i].object.name(), bodies[j].object.name()};
                    now.insert(pair);
                    if (!touching.contains(pair)) {
                        entered.push_back(pair.first + ":" + pair.second);
                    }
                }
            }
        }
        // Replaced as a whole, not added to, so pairs that came apart are forgotten.
        touching = now;
        return entered;
    }
};

// Records the contacts of the whole world in delivery order, once per pair.
struct ContactLog : engine::Component {
    // One list shared by all the boxes' logs. It must be set before the first step, as the handler
    // does not check it.
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter2D(Collider2D& other) override {
        // Each contact reaches both sides; the side created first writes it down.
        if (gameObject().name() < other.gameObject().name()) {
            // Comparing names stands in for creation order. That works only because the numbers
            // are padded with zeros: b009 sorts before b010, while b9 would sort after b10.
            log->push_back(gameObject().name() + ":" + other.gameObject().name());
        }
    }
};

} // namespace

// Many boxes of very different sizes moving at random, switched on and off, some not
// triggers: the contacts of every frame, and their order, are those of testing every pair.
TEST(TriggerContact, ManyMovingBoxesMeetAsIfEveryPairWereTested) {
    TestWorld t;
    // A fixed seed gives the same field on each run, so a failing frame can be repeated.
    engine::Random::seed(7);
    std::vector<std::string> log;
    std::vector<Body> bodies;
    const int count = 160;
    for (int i = 0; i < count; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "b%03d", i);
        auto& object = t->createObject(name);
        object.transform().setPosition(
            {engine::Random::range(-8.0f, 8.0f), engine::Random::range(-8.0f, 8.0f), 0});
        auto& box = object.addComponent<BoxCollider2D>();
        // Mostly small boxes, a few that span much of the field.
        const float size = i % 40 == 0 ? 9.0f : engine::Random::range(0.05f, 1.2f);
        // Boxes 0, 40, 80 and 120 are 9 wide in a field that starts out 16 wide, so each can
        // overlap many small ones at once.
        box.setSize({size, engine::Random::range(0.05f, 1.2f)});
        // Every third box is no trigger, so there are overlapping pairs that must not be reported.
        box.setTrigger(i % 3 != 0);
        object.addComponent<ContactLog>().log = &log;
        bodies.push_back({object, box, object.addComponent<ContactRecorder>()});
    }
    ContactModel model;
    size_t contacts = 0;
    for (int frame = 0; frame < 120; ++frame) {
        for (Body& body : bodies) {
            body.object.transform().translate(
                {engine::Random::range(-0.3f, 0.3f), engine::Random::range(-0.3f, 0.3f), 0});
            // One draw decides between the two switches: 2 in 100 turn the object on or off, the
            // next 2 only the box, and the rest just move.
            const float roll = engine::Random::value();
            if (roll < 0.02f) {
                body.object.setActive(!body.object.activeSelf());
            } else if (roll < 0.04f) {
                body.box.setEnabled(!body.box.enabled());
            }
        }
        const std::vector<std::string> expected = model.step(bodies);
        log.clear();
        t.step();
        // Stops at the first difference: model and world remember the frame before, so later
        // frames would differ merely as a consequence.
        ASSERT_EQ(log, expected) << "frame " << frame;
        contacts += log.size();
    }
    EXPECT_GT(contacts, 200u); // the field is busy enough to mean something
}

// A box far from everything, or one whose position is not a number, meets nobody; the
// others still meet as before, however many boxes there are.
TEST(TriggerContact, FarAwayAndLostBoxesDoNotDisturbTheOthers) {
    TestWorld t;
    // Enough boxes for the grid, none touching another.
    for (int i = 0; i < 40; ++i) {
        addBody(t, "row" + std::to_string(i), {static_cast<float>(i) * 2.0f, 5, 0});
    }
    // This box and the one called far sit in opposite corners of the float range. The distance
    // between them, 6e38, is more than a float holds and becomes infinite, so a grid laid over all
    // the boxes cannot be sized from it.
    Body farthest = addBody(t, "farthest", {-3e38f, 3e38f, 0});
    Body a = addBody(t, "a", {0, 0, 0});
    Body b = addBody(t, "b", {0.2f, 0, 0});
    Body far = addBody(t, "far", {3e38f, -3e38f, 0});
    // Comparisons with a position that is not a number are false, so this box has no place in any
    // sorted order or cell.
    Body lost = addBody(t, "lost", {std::nanf(""), 0, 0});
    t.step();
    EXPECT_EQ(a.recorder.others, Strings{"b"});
    EXPECT_EQ(b.recorder.others, Strings{"a"});
    EXPECT_TRUE(far.recorder.others.empty());
    EXPECT_TRUE(lost.recorder.others.empty());
    EXPECT_TRUE(farthest.recorder.others.empty());
}

namespace {

// A field of boxes where everything a game does to them between frames happens at random:
// the contacts of every frame, in their order, are checked against testing every pair.
class ChangingField {
public:
    // Draws random numbers already, so the seed has to be set before the field is made. The
    // anchors have no boxes; they only carry some of the bodies. The field keeps a reference to t,
    // which must outlive it.
    explicit ChangingField(TestWorld& t) : m_t(t) {
        for (int i = 0; i < 4; ++i) {
            auto& anchor = t->createObject("anchor" + std::to_string(i));
            anchor.transform().setPosition({engine::Random::range(-6.0f, 6.0f), 0, 0});
            m_anchors.push_back(&anchor);
        }
        for (int i = 0; i < 150; ++i) {
            addBody();
        }
    }

    void addBody() {
        char name[8];
        // Four digits keep the order of names equal to the order of creation up to 9999. At most
        // 350 boxes are made here, 150 at the start and one in each of 200 frames.
        std::snprintf(name, sizeof name, "b%04d", m_created++);
        GameObject* parent =
            engine::Random::value() < 0.3f ? m_anchors[engine::Random::range(0, 4)] : nullptr;
        auto& object = m_t->createObject(name, parent);
        object.transform().setPosition(
            {engine::Random::range(-8.0f, 8.0f), engine::Random::range(-8.0f, 8.0f), 0});
        auto& box = object.addComponent<BoxCollider2D>();
        box.setSize({engine::Random::range(0.05f, 1.2f), engine::Random::range(0.05f, 1.2f)});
        box.setTrigger(engine::Random::value() < 0.6f);
        object.addComponent<ContactLog>().log = &m_log;
        m_bodies.push_back({object, box, object.addComponent<ContactRecorder>()});
    }

    // One frame of changes; some frames change every box at once.
    void change(int frame) {
        // Moving, turning, stretching or switching an anchor changes the boxes under it without a
        // call on those boxes themselves.
        for (GameObject* anchor : m_anchors) {
            anchor->transform().translate({engine::Random::range(-0.2f, 0.2f), 0, 0});
            anchor->transform().setLocalRotationZ(engine::Random::range(0.0f, 360.0f));
            if (engine::Random::value() < 0.05f) {
                anchor->transform().setLocalScale({engine::Random::range(0.5f, 2.0f), 1, 1});
            }
            if (engine::Random::value() < 0.03f) {
                anchor->setActive(!anchor->activeSelf());
            }
        }
        for (size_t i = 0; i < m_bodies.size(); ++i) {
            changeBody(m_bodies[i], i);
        }
        if (engine::Random::value() < 0.3f) {
            // Comes after the loop because it appends to the list, which may move the bodies the
            // loop is working on.
            addBody();
        }
        if (frame == 60 || frame == 90) { // every box ten times as large, then back
            const float k = frame == 60 ? 10.0f : 0.1f;
            // Sizes from 0.05 to 1.2 become 0.5 to 12, so nearly everything overlaps for 30
            // frames. Boxes added or resized in that time shrink to a tenth of their own size at
            // frame 90.
            for (Body& body : m_bodies) {
                body.box.setSize({body.box.size().x * k, body.box.size().y * k});
            }
        }
        if (frame == 120 || frame == 125) { // only a few boxes take part, then all again
            // From the 21st on, all boxes are switched off for five frames, though single ones may
            // be switched on again at random. Frame 125 switches on every one of them, including
            // those that were off before.
            for (size_t i = 20; i < m_bodies.size(); ++i) {
                m_bodies[i].box.setEnabled(frame == 125);
            }
        }
    }

    // The model's contacts, the world's step, and the boxes destroyed in it let go.
    void check(int frame) {
        // The model has to go first: boxes marked for destruction still exist and take part in
        // this frame, but are gone after the world's step.
        const std::vector<std::string> expected = m_model.step(m_bodies);
        m_log.clear();
        m_t.step();
        // A failed assertion leaves only this method, so the caller has to ask for the failure
        // itself.
        ASSERT_EQ(m_log, expected) << "frame " << frame;
        m_contacts += m_log.size();
        // Bodies hold references and cannot be assigned, which rules out erasing from the middle.
        // The survivors are copied to a new list in their old order, which the model relies on.
        std::vector<Body> alive;
        for (const Body& body : m_bodies) {
            // Compares the address only; the object behind it no longer exists.
            if (!m_dying.contains(&body.object)) {
                alive.push_back(body);
            }
        }
        m_bodies.swap(alive);
        // Emptied each frame, as a later object may be given the same address and would be dropped
        // as dying.
        m_dying.clear();
    }

    size_t contacts() const { return m_contacts; }

private:
    void changeBody(Body& body, size_t index) {
        Transform& transform = body.object.transform();
        if (index % 5 != 0) { // a fifth stay where they are
            transform.translate(
                {engine::Random::range(-0.3f, 0.3f), engine::Random::range(-0.3f, 0.3f), 0});
        }
        // One draw picks at most one change, each band starting where the last ends. Resizing, for
        // instance, takes 0.035 to 0.045, one box in a hundred per frame, and from 0.058 on
        // nothing more happens.
        const float roll = engine::Random::value();
        if (roll < 0.01f) {
            body.object.setActive(!body.object.activeSelf());
        } else if (roll < 0.02f) {
            body.box.setEnabled(!body.box.enabled());
        } else if (roll < 0.025f) { // off and on again between two frames
            // Switched twice, the box ends as it was, and no step has seen it in between; no
            // contact may begin or end through this.
            body.box.setEnabled(!body.box.enabled());
            body.box.setEnabled(!body.box.enabled());
        } else if (roll < 0.035f) {
            body.box.setTrigger(!body.box.isTrigger());
        } else if (roll < 0.045f) {
            // One resize in five makes the box 30 wide, more than the whole starting field.
            const bool huge = engine::Random::value() < 0.2f;
            body.box.setSize({huge ? 30.0f : engine::Random::range(0.05f, 1.5f),
                              engine::Random::range(0.05f, 1.5f)});
        } else if (roll < 0.05f) { // far away, or back into the field
            // Beyond 100 on x counts as already away, and the box comes back to the origin;
            // otherwise it goes up to a million units aside and 3e37 up.
            const bool away = std::abs(transform.position().x) < 100;
            transform.setPosition(
                {away ? engine::Random::range(-1e6f, 1e6f) : 0.0f, away ? 3e37f : 0.0f, 0});
        } else if (roll < 0.055f) {
            // Five outcomes for four anchors: 4 means no parent. Half of the changes keep the
            // world position; the others may make the box jump.
            const int to = engine::Random::range(0, 5);
            body.object.setParent(to == 4 ? nullptr : m_anchors[static_cast<size_t>(to)],
                                  engine::Random::value() < 0.5f);
        } else if (roll < 0.058f) {
            m_t->destroy(body.object); // it takes part in this frame still
            m_dying.insert(&body.object);
        }
    }

    using Transform = engine::Transform;
    TestWorld& m_t;
    std::vector<GameObject*> m_anchors;
    std::vector<Body> m_bodies;
    std::set<const GameObject*> m_dying; // gone after the next step
    std::vector<std::string> m_log;
    ContactModel m_model;
    // Never counted down when a box is destroyed, so no name is used twice and the model cannot
    // mistake a new box for an old one.
    int m_created = 0;
    size_t m_contacts = 0;
};

} // namespace

TEST(TriggerContact, EveryChangeBetweenFramesMeetsAsIfEveryPairWereTested) {
    TestWorld t;
    engine::Random::seed(11);
    ChangingField field(t);
    for (int frame = 0; frame < 200; ++frame) {
        field.change(frame);
        field.check(frame);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // Guards against a field so empty that two empty lists would agree in every frame.
    EXPECT_GT(field.contacts(), 300u);
}
