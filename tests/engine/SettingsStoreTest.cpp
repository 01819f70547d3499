/*
 * Checks the settings store's reads, its warnings and its rule for when to save, with a store that
 * saves nowhere. Values set through the base class mark it as changed; flush then hands them to
 * persist, and only a successful persist clears the mark. The fixture gives each test a new store
 * and an empty log capture. The capture is shared by the whole process, so without that step the
 * warning counts would include those of earlier tests.
 */
#include "engine/storage/SettingsStore.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogLevel;
using engine::SettingsStore;

namespace {

// Counts how often the values were handed over for saving, and can refuse to save.
struct CountingStore : SettingsStore {
    int saves = 0;
    bool refuse = false;
    // The attempt is counted before the answer, so a refused save counts as well.
    bool persist(const Values&) override {
        ++saves;
        return !refuse;
    }
};

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clearCapture();
    }
    CountingStore store;
};

TEST_F(SettingsStoreTest, MissingKeysReadZeroAndEmpty) {
    EXPECT_FALSE(store.hasKey("red"));
    EXPECT_EQ(store.getInt("red"), 0);
    EXPECT_EQ(store.getString("ld"), "");
    EXPECT_EQ(Log::captured().size(), 0u);
}

TEST_F(SettingsStoreTest, ValueOfTheOtherKindReadsAsDefaultAndWarnsOncePerKey) {
    store.setString("ch0", "3");
    store.setString("ch1", "4");
    store.setInt("red", 5);
    EXPECT_EQ(store.getInt("ch0"), 0);
    EXPECT_EQ(store.getInt("ch0"), 0);
    EXPECT_EQ(store.getInt("ch1"), 0);
    EXPECT_EQ(store.getString("red"), "");
    EXPECT_FALSE(store.hasText("red"));
    // Six reads of the wrong kind give three warnings, one each for ch0, ch1 and red: neither the
    // second read of ch0 nor hasText on red adds another.
    EXPECT_EQ(Log::count(LogLevel::Warning), 3u);
    EXPECT_TRUE(Log::contains("\"ch0\" holds a text", LogLevel::Warning));
    EXPECT_TRUE(Log::contains("\"red\" holds an integer where a text belongs; treated as missing",
                              LogLevel::Warning));
}

TEST_F(SettingsStoreTest, HasTextOnlyForAStoredText) {
    store.setString("ld", "9,0");
    store.setString("empty", "");
    EXPECT_TRUE(store.hasText("ld"));
    EXPECT_TRUE(store.hasText("empty"));
    EXPECT_FALSE(store.hasText("missing"));
    EXPECT_EQ(Log::count(LogLevel::Warning), 0u);
}

TEST_F(SettingsStoreTest, FlushSavesOnlyAfterAChange) {
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.saves, 0);
    store.setInt("red", 1);
    EXPECT_TRUE(store.dirty());
    EXPECT_TRUE(store.flush());
    // Nothing changed since the flush before, so this one reports success without calling persist
    // and saves stays at 1.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.saves, 1);
    EXPECT_FALSE(store.dirty());
}

TEST_F(SettingsStoreTest, RefusedSaveStaysDirtyUntilASaveSucceeds) {
    store.setInt("red", 1);
    store.refuse = true;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.dirty());
    store.refuse = false;
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    // One refused attempt and one that succeeded.
    EXPECT_EQ(store.saves, 2);
}

TEST_F(SettingsStoreTest, DeleteAllRemovesEveryKeyAndCountsAsAChange) {
    store.setInt("red", 1);
    store.setString("ld", "9,0");
    // Saving first clears the mark, so the dirty state checked below can only come from deleteAll.
    ASSERT_TRUE(store.flush());
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("red"));
    EXPECT_FALSE(store.hasKey("ld"));
    EXPECT_TRUE(store.dirty());
}

} // namespace
