/*
 * These tests drive the static button-click hub of C_Events: handlers are subscribed by object and
 * method, one click is sent, and the record left in g_calls is compared with the expected order.
 * The subscriber list is global to the process, so every test builds a TestWorld through the
 * fixture and starts from an empty record. Covered are call order, repeated subscription, removal,
 * and changes made while a click is being delivered.
 */
#include "game/shell/C_Events.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TestWorld;
using But = C_Enums::ButtonMenu;

namespace {

// Handlers return nothing, so this shared record is the evidence of who ran and in which order. It
// outlives a single test and is cleared in SetUp.
std::vector<std::string> g_calls;

struct Screen {
    std::string name;
    void OnButtonMenuClick(But _but) {
        g_calls.push_back(name + ":" + std::to_string(static_cast<int>(_but)));
    }
    void OnOther(But) { g_calls.push_back(name + ":other"); }
};

// Like the finish screen's restart: its handler resets the screen, which unsubscribes it,
// and the next screen subscribes.
struct SelfRemoving {
    Screen* next;
    void OnButtonMenuClick(But) {
        g_calls.push_back("self");
        // Both calls alter the subscriber list while f_buttonMenuClick is still delivering.
        C_Events::f_Unsubscribe<&SelfRemoving::OnButtonMenuClick>(*this);
        C_Events::f_Subscribe<&Screen::OnButtonMenuClick>(*next);
    }
};

struct ClickHub : ::testing::Test {
    TestWorld t;
    Screen a{"a"}, b{"b"};
    void SetUp() override { g_calls.clear(); }
};

} // namespace

TEST_F(ClickHub, NobodySubscribed) {
    C_Events::f_buttonMenuClick(But::play);
    EXPECT_TRUE(g_calls.empty());
    C_Events::f_Unsubscribe<&Screen::OnButtonMenuClick>(a); // nothing to remove
    // With no subscriber left the hub compares equal to null.
    EXPECT_EQ(C_Events::E_ButtonMenuClick, nullptr);
}

TEST_F(ClickHub, SubscribersRunInOrderAndTwiceWhenSubscribedTwice) {
    C_Events::f_Subscribe<&Screen::OnButtonMenuClick>(a);
    C_Events::f_Subscribe<&Screen::OnButtonMenuClick>(b);
    C_Events::f_Subscribe<&Screen::OnButtonMenuClick>(a);
    C_Events::f_buttonMenuClick(But::butCarOpenLeft);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:13", "b:13", "a:13"}));
}

TEST_F(ClickHub, UnsubscribeRemovesTheLastOfTheSameTargetAndMethod) {
    C_Events::f_Subscribe<&Screen::OnButtonMenuClick>(a);
    C_Events::f_Subscribe<&Screen::OnOther>(a);
    C_Events::f_Subscribe<&Screen::OnButtonMenuClick>(b);
    C_Events::f_Subscribe<&Screen::OnButtonMenuClick>(a);
    // Takes out the fourth entry, not the first, so a's click handler still runs ahead of a:other
    // and b.
    C_Events::f_Unsubscribe<&Screen::OnButtonMenuClick>(a);
    C_Events::f_buttonMenuClick(But::quit);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:0", "a:other", "b:0"}));

    C_Events::f_Unsubscribe<&Screen::OnButtonMenuClick>(a);
    C_Events::f_Unsubscribe<&Screen::OnOther>(a);
    C_Events::f_Unsubscribe<&Screen::OnButtonMenuClick>(b);
    EXPECT_EQ(C_Events::E_ButtonMenuClick, nullptr);
}

TEST_F(ClickHub, ChangesDuringDeliveryTakeEffectFromTheNextClick) {
    SelfRemoving finish{&b};
    C_Events::f_Subscribe<&SelfRemoving::OnButtonMenuClick>(finish);
    C_Events::f_Subscribe<&Screen::OnButtonMenuClick>(a);
    C_Events::f_buttonMenuClick(But::miss);
    // Self's removal does not make a miss the click, and b, added during delivery, is not called
    // yet.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"self", "a:11"}));

    g_calls.clear();
    C_Events::f_buttonMenuClick(But::play);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:4", "b:4"}));
}

TEST_F(ClickHub, NewProcessStartsWithoutSubscribers) {
    C_Events::f_Subscribe<&Screen::OnButtonMenuClick>(a);
    // Constructing a second world clears the hub, so the subscription made just above is gone.
    TestWorld fresh;
    C_Events::f_buttonMenuClick(But::play);
    EXPECT_TRUE(g_calls.empty());
}
