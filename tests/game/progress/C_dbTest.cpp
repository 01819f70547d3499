/*
 * Exercises the player's saved progress through C_db: car locks, prices, skills, crystal counts
 * and level stars. The tests change progress through C_db or write raw text into the settings
 * store, then read it back the other way, so both the key format and the methods that use it are
 * pinned. The store belongs to the current engine world, so a TestWorld has to exist before C_db
 * is called. Level results also depend on C_LevelItem::m_levelSelected, a static which has to be
 * set before f_UpdataLevelData is called.
 */
#include "game/progress/C_db.h"

#include "engine/base/Log.h"
#include "engine/world/World.h"
#include "game/levels/C_LevelItem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TestWorld;
using Color = C_Enums::CristalColor;

namespace {

engine::SettingsStore& store() {
    return engine::World::current().store();
}

// Builds level data with the given entries in front and "0" in the rest: levels({"2", "9"}) is 2,
// 9 and 58 zeros. The head must not hold more entries than count, because the index into the
// vector is not checked.
std::vector<std::string> levels(std::initializer_list<const char*> head, size_t count = 60) {
    std::vector<std::string> entries(count, "0");
    size_t i = 0;
    for (const char* e : head) {
        entries[i++] = e;
    }
    return entries;
}

// The comma is left out while the text is still empty, so this gives the stored form only if the
// first entry is not an empty string, which holds for the lists used here.
std::string joined(const std::vector<std::string>& entries) {
    std::string text;
    for (const auto& e : entries) {
        text += (text.empty() ? "" : ",") + e;
    }
    return text;
}

// The world is a member, so it is up before SetUp runs, and f_Init then writes the defaults into
// that world's store. Each test starts from a fresh first start.
struct Progress : ::testing::Test {
    TestWorld t;
    void SetUp() override { C_db::f_Init(); }
};

} // namespace

TEST_F(Progress, FirstStartWritesTheDefaults) {
    EXPECT_FALSE(C_db::f_IsCarLock(0));
    EXPECT_EQ(C_db::f_GetCarLockValue(0), (std::vector<std::string>(5, "0")));
    // Car 0 is the one car that starts unlocked; cars 1 to 14 start locked.
    for (int id = 1; id < 15; ++id) {
        EXPECT_TRUE(C_db::f_IsCarLock(id)) << id;
    }
    for (Color c : {Color::red, Color::green, Color::blue, Color::yellow, Color::purpur}) {
        EXPECT_EQ(C_db::f_GetCristalCount(c), 0);
        EXPECT_TRUE(store().hasKey(C_Enums::ToString(c)));
    }
    EXPECT_TRUE(store().hasKey("ca"));
    EXPECT_EQ(C_db::f_GetCarActive(), 0);
    const std::string ld = store().getString("ld");
    // 60 one-character entries and the 59 commas between them make 119 characters.
    EXPECT_EQ(ld.size(), 119u);
    // Level 0 starts as "9", the mark of a level that is open but has no result yet; the other
    // levels start as "0".
    EXPECT_EQ(ld, joined(levels({"9"})));
    EXPECT_EQ(C_db::f_GetMaxCountLevels(), 60);
}

TEST_F(Progress, CarTableUnderItsKeys) {
    struct Row {
        int id;
        int hp;
        const char* clv;
        const char* normal;
        const char* up;
        const char* down;
        const char* rot;
    };
    const Row rows[] = {
        {0, 1, "0,0,0,0,0", "80,5,3", "18,2,3", "35,4,3", "38,1,3"},
        {3, 2, "10,10,10,10,10", "110,5,4", "27,2,4", "65,4,4", "50,1,4"},
        {6, 3, "50,50,50,50,50", "140,5,4", "38,2,4", "100,4,4", "62,1,4"},
        {7, 3, "75,75,75,75,75", "150,5,5", "44,2,5", "115,4,5", "66,1,5"},
        {11, 4, "250,250,250,250,250", "190,5,6", "64,2,6", "175,4,6", "82,1,6"},
        {14, 5, "500,500,500,500,500", "220,5,6", "90,2,6", "230,4,6", "94,1,6"},
    };
    // The raw text is compared as well as the getter's result, because saved games depend on these
    // exact keys and on the order of the fields within each value.
    for (const Row& r : rows) {
        const std::string id = std::to_string(r.id);
        EXPECT_EQ(store().getInt("ch" + id), r.hp) << id;
        EXPECT_EQ(C_db::f_GetHp(r.id), r.hp) << id;
        EXPECT_EQ(store().getString("clv" + id), r.clv) << id;
        EXPECT_EQ(store().getString("normal" + id), r.normal) << id;
        EXPECT_EQ(store().getString("up" + id), r.up) << id;
        EXPECT_EQ(store().getString("down" + id), r.down) << id;
        EXPECT_EQ(store().getString("rot" + id), r.rot) << id;
    }
    EXPECT_EQ(C_db::f_GetCarSkill(C_db::mk_carSkillDown, 0),
              (std::vector<std::string>{"35", "4", "3"}));
    // Ids just outside 0 to 14 get no records.
    EXPECT_FALSE(store().hasKey("ch15"));
    EXPECT_FALSE(store().hasKey("cl-1"));
}

// One value of each kind is changed between two calls of f_Init. The second call must find the
// keys present and leave them alone, or each start of the game would wipe the player's progress.
TEST_F(Progress, SecondInitKeepsWhatThePlayerChanged) {
    C_db::f_ChangeCristalCount(Color::green, 7);
    C_db::f_CarOpen(4, true);
    C_db::f_CarSkillTraining("up", 4, "32,2,3");
    C_LevelItem::m_levelSelected = 0;
    C_db::f_UpdataLevelData(3);
    const std::string ld = store().getString("ld");

    C_db::f_Init();

    EXPECT_EQ(C_db::f_GetCristalCount(Color::green), 7);
    EXPECT_FALSE(C_db::f_IsCarLock(4));
    EXPECT_EQ(store().getString("up4"), "32,2,3");
    EXPECT_EQ(store().getString("ld"), ld);
}

// Uses no fixture, because the keys have to be in the store before f_Init runs for the first time.
// Car 3 has no "ch3" yet, so it still gets its full set of records.
TEST(ProgressInit, PresentKeysDecideWhatIsWritten) {
    TestWorld t;
    store().setInt("ch2", 4);  // car 2 counts as initialised, even without its other keys
    store().setInt("red", 11); // "red" alone stands for all five colours
    C_db::f_Init();
    EXPECT_EQ(C_db::f_GetHp(2), 4);
    EXPECT_FALSE(store().hasKey("cl2"));
    EXPECT_FALSE(store().hasKey("normal2"));
    EXPECT_TRUE(store().hasKey("normal3"));
    EXPECT_EQ(C_db::f_GetCristalCount(Color::red), 11);
    EXPECT_FALSE(store().hasKey("green"));
    EXPECT_FALSE(store().hasKey("purpur"));
}

TEST_F(Progress, LevelResults) {
    // Stars won in a level, and the whole list expected afterwards.
    struct Case {
        int level;
        int stars;
        std::vector<std::string> expected;
    };
    // Applied in order to the same level data.
    const Case cases[] = {
        {0, 2, levels({"2", "9"})},      // first win opens the next level
        {0, 1, levels({"2", "9"})},      // a worse result keeps the best
        {0, 3, levels({"3", "9"})},      // a better one raises it
        {1, 1, levels({"3", "1", "9"})}, // and the next level opens the one after
        {0, 3, levels({"3", "1", "9"})}, // a replay never re-opens or re-locks a successor
    };
    // A stored "9" is not compared as a best result: in the fourth case level 1 goes from "9" to
    // "1" although 1 is smaller. Numbers won earlier are replaced only by larger ones.
    for (const Case& c : cases) {
        C_LevelItem::m_levelSelected = c.level;
        C_db::f_UpdataLevelData(c.stars);
        EXPECT_EQ(C_db::f_GetLevelData(), c.expected) << c.level << " " << c.stars;
    }
}

TEST_F(Progress, LastLevelStoresStarsWithoutAddingAnEntry) {
    std::vector<std::string> entries = levels({"3"});
    // Opens level 59, the last of the 60, by hand instead of winning all the levels before it.
    entries[59] = "9";
    store().setString("ld", joined(entries));
    C_LevelItem::m_levelSelected = 59;

    C_db::f_UpdataLevelData(1);
    // The result replaces the "9" and there is no successor to open, so the list must keep its 60
    // entries.
    entries[59] = "1";
    EXPECT_EQ(store().getString("ld"), joined(entries));
    C_db::f_UpdataLevelData(3);
    entries[59] = "3";
    EXPECT_EQ(store().getString("ld"), joined(entries));
    EXPECT_EQ(C_db::f_GetMaxCountLevels(), 60);
}

// Ids with no car to their left, 0 and -3, read true. For car 2 the result is true while car 1 has
// its default lock and turns false once "cl1" is 0, so callers must go by these values.
TEST_F(Progress, CarLeftOpen) {
    EXPECT_TRUE(C_db::f_IsCarLeftOpen(0));
    EXPECT_TRUE(C_db::f_IsCarLeftOpen(-3));
    EXPECT_TRUE(C_db::f_IsCarLeftOpen(2));
    C_db::f_CarOpen(1, false);
    EXPECT_FALSE(C_db::f_IsCarLeftOpen(2));
    EXPECT_EQ(store().getInt("cl1"), 0);
}

TEST_F(Progress, AnyNonZeroLockReadsAsLocked) {
    store().setInt("cl0", -2);
    EXPECT_TRUE(C_db::f_IsCarLock(0));
}

TEST_F(Progress, CristalCountsChangeWithoutBounds) {
    C_db::f_ChangeCristalCount(Color::blue, 5);
    C_db::f_ChangeCristalCount(Color::blue, -3);
    EXPECT_EQ(C_db::f_GetCristalCount(Color::blue), 2);
    // Taking 3 from 2 stores -1: the count is not clamped at 0, so a caller that spends crystals
    // has to check the balance first.
    C_db::f_ChangeCristalCount(Color::blue, -3);
    EXPECT_EQ(C_db::f_GetCristalCount(Color::blue), -1);
    EXPECT_EQ(store().getInt("blue"), -1);
    EXPECT_EQ(C_db::f_GetCristalCount(Color::red), 0);
}

// Stored data may have been edited by hand or damaged on disk.
TEST_F(Progress, ShortStoredListsReadMissingEntriesAsZero) {
    // Each reader pads to its own length: two prices become five, one skill field becomes three
    // and two levels become 60. Callers can therefore index the usual fields without checking the
    // size.
    store().setString("clv5", "30,30");
    store().setString("rot5", "58");
    store().setString("ld", "3,9");
    EXPECT_EQ(C_db::f_GetCarLockValue(5), (std::vector<std::string>{"30", "30", "0", "0", "0"}));
    EXPECT_EQ(C_db::f_GetCarSkill("rot", 5), (std::vector<std::string>{"58", "0", "0"}));
    // Car 40 has no record at all, which reads the same as a record of zeros.
    EXPECT_EQ(C_db::f_GetCarSkill("normal", 40), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(C_db::f_GetLevelData(), levels({"3", "9"}));
    // The level count comes from the entries really stored, not from the padded list that
    // f_GetLevelData returns.
    EXPECT_EQ(C_db::f_GetMaxCountLevels(), 2);
}

TEST_F(Progress, LevelPastTheStoredEntriesChangesNothing) {
    store().setString("ld", "3,9");
    // With two stored entries, 2 is the first index past the end, 59 is a normal level in full
    // data and -1 lies before the start. Each must leave the text as it was and log one warning.
    for (int level : {2, 59, -1}) {
        // Cleared on each pass so that the count of 1 belongs to this level alone.
        engine::Log::clearCapture();
        C_LevelItem::m_levelSelected = level;
        C_db::f_UpdataLevelData(2);
        EXPECT_EQ(store().getString("ld"), "3,9");
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 1u) << level;
    }
    C_LevelItem::m_levelSelected = 1; // the last stored entry is still recorded
    C_db::f_UpdataLevelData(2);
    EXPECT_EQ(store().getString("ld"), "3,2");
}

TEST_F(Progress, NonNumericLevelEntryReadsAsZeroStars) {
    store().setString("ld", "x,9");
    C_LevelItem::m_levelSelected = 0;
    // "x" counts as 0 stars, so 1 star is better and replaces it. The neighbour is already "9" and
    // stays so.
    C_db::f_UpdataLevelData(1);
    EXPECT_EQ(store().getString("ld"), "1,9");
    EXPECT_TRUE(engine::Log::contains("\"x\"", engine::LogLevel::Warning));
}
