/*
 * Checks buttons that are asked for anew in each gui pass, where the button call itself returns
 * whether it was clicked. A click is queued beforehand, by label or by point, and answered by the
 * matching call in the next pass, so the tests queue, step the world and then read what the panel
 * recorded.
 */
#include "engine/app/Gui.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Rect;
using testing_support::TestWorld;

namespace {

// Two buttons side by side; keeps what happened per frame.
struct Panel : engine::Component {
    void update() override { trace.push_back("update"); }
    void onGui() override {
        trace.push_back("gui");
        if (world().gui().button({0, 0, 100, 50}, "Rate")) {
            clicks.push_back("Rate");
        }
        if (world().gui().button({100, 0, 100, 50}, "Site")) {
            clicks.push_back("Site");
        }
    }
    std::vector<std::string> trace;
    std::vector<std::string> clicks;
};

struct GuiFixture : ::testing::Test {
    TestWorld t;
    // Members are built in the order they are declared: the world must exist before the object,
    // and the object before its component.
    engine::GameObject& object = t->createObject("panel");
    Panel& panel = object.addComponent<Panel>();
};

TEST_F(GuiFixture, DrawsInTheRenderPhaseAfterTheFrameHandlers) {
    t.step(2);
    EXPECT_EQ(panel.trace, (std::vector<std::string>{"update", "gui", "update", "gui"}));
    // Two passes have run, yet the list holds two buttons, not four: it covers the latest pass
    // only.
    ASSERT_EQ(t->gui().buttons().size(), 2u);
    EXPECT_EQ(t->gui().buttons()[1].label, "Site");
    EXPECT_EQ(t->gui().buttons()[1].rect, (Rect{100, 0, 100, 50}));
}

TEST_F(GuiFixture, ScriptedClickByLabelReportsOnceInTheNextPass) {
    t->gui().scriptClick("Site");
    t.step();
    EXPECT_EQ(panel.clicks, std::vector<std::string>{"Site"});
    t.step();
    EXPECT_EQ(panel.clicks.size(), 1u);
}

TEST_F(GuiFixture, ClickAtAPointHitsTheButtonUnderIt) {
    struct Case {
        engine::Vec2 point;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {{10, 10}, {"Rate"}},
        {{150, 49}, {"Site"}},
        {{150, 60}, {}},
    };
    for (const Case& c : cases) {
        panel.clicks.clear();
        t->gui().clickAt(c.point);
        t.step();
        // The second step shows that a hit is not reported again and that a miss, such as y = 60
        // below the 50 px high buttons, is not kept for later.
        t.step();
        EXPECT_EQ(panel.clicks, c.clicks) << c.point.x << "," << c.point.y;
    }
}

TEST_F(GuiFixture, InactiveObjectsDrawNothing) {
    object.setActive(false);
    t->gui().scriptClick("Rate");
    t.step();
    EXPECT_TRUE(panel.trace.empty());
    EXPECT_TRUE(t->gui().buttons().empty());
    object.setActive(true);
    t.step();
    EXPECT_TRUE(panel.clicks.empty()); // the click belonged to the pass it was scripted for
}

} // namespace
