// The game never writes a settings file it would refuse at the next start: an ordinary save
// is written indented as always; values whose indented form would pass the read limit are
// written compactly; values that pass it even so are not written, with an error naming the
// sizes, and the file saved last stays for the next start while the game goes on from
// memory.
#include "engine/base/Log.h"
#include "engine/storage/FileSettingsStore.h"
#include "engine/storage/SettingsJson.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using engine::FileSettingsStore;
using engine::Log;
using engine::LogLevel;
using engine::SettingsJson;
using engine::SettingsStore;
namespace fs = std::filesystem;

using testing_support::readBytes;

namespace {

constexpr size_t kLimit = FileSettingsStore::kMaxFileBytes;

class SettingsFileLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cr-limit-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Log::setEchoToStderr(false);
        Log::clearCapture();
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file() const { return dir / FileSettingsStore::kFileName; }
    void writeFile(const std::string& bytes) const {
        std::ofstream(file(), std::ios::binary) << bytes;
    }
    // The store of the next start, which finds the file usable and moves nothing aside.
    std::unique_ptr<FileSettingsStore> nextStart() const {
        Log::clearCapture();
        auto next = std::make_unique<FileSettingsStore>(dir);
        EXPECT_EQ(Log::count(LogLevel::Warning) + Log::count(LogLevel::Error), 0u);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        return next;
    }

    fs::path dir;
};

// red = 1 and a padding text that make the compact file exactly the read limit.
SettingsStore::Values compactAtTheLimit() {
    SettingsStore::Values values{{"pad", std::string()}, {"red", 1LL}};
    const size_t empty = SettingsJson::serialise(values, SettingsJson::Form::Compact).size();
    values["pad"] = std::string(kLimit - empty, 'p');
    return values;
}

TEST_F(SettingsFileLimitTest, AnOrdinarySaveIsWrittenIndentedAsBefore) {
    FileSettingsStore store(dir);
    store.setInt("red", 5);
    store.setString("ld", "9,0,0");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readBytes(file()), "{\n  \"ld\": \"9,0,0\",\n  \"red\": 5\n}\n");
}

TEST_F(SettingsFileLimitTest, ACompactFileAtTheLimitIsWrittenBackCompactlyWhileItFits) {
    const SettingsStore::Values values = compactAtTheLimit();
    writeFile(SettingsJson::serialise(values, SettingsJson::Form::Compact));
    ASSERT_EQ(fs::file_size(file()), kLimit);
    FileSettingsStore store(dir);
    ASSERT_EQ(store.getInt("red"), 1);
    store.setInt("red", 2); // as long as before
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(fs::file_size(file()), kLimit);
    EXPECT_EQ(readBytes(file()).find('\n'), kLimit - 1) << "not compact";
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
    EXPECT_EQ(nextStart()->getInt("red"), 2);
}

TEST_F(SettingsFileLimitTest, ValuesThatPassTheLimitEvenCompactlyKeepTheLastFile) {
    writeFile(SettingsJson::serialise(compactAtTheLimit(), SettingsJson::Form::Compact));
    const std::string lastGood = readBytes(file());
    FileSettingsStore store(dir);
    store.setInt("red", 10); // one byte more
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(Log::contains("the settings take " + std::to_string(kLimit + 1) +
                                  " bytes written compactly",
                              LogLevel::Error));
    EXPECT_TRUE(
        Log::contains("more than the " + std::to_string(kLimit) + " bytes", LogLevel::Error));
    EXPECT_EQ(readBytes(file()), lastGood);
    EXPECT_EQ(store.getInt("red"), 10) << "the game goes on from memory";
    EXPECT_TRUE(store.dirty());
    EXPECT_FALSE(store.flush()); // tried again only once the values change
    EXPECT_EQ(Log::count(LogLevel::Error), 1u);
    EXPECT_EQ(nextStart()->getInt("red"), 1);

    store.setInt("red", 3); // fits again
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(Log::contains("after earlier failures", LogLevel::Info));
    EXPECT_EQ(FileSettingsStore(dir).getInt("red"), 3);
}

TEST_F(SettingsFileLimitTest, ManySmallKeysAreWrittenCompactlyAndReadBack) {
    SettingsStore::Values values;
    for (int i = 0; i < 300000; ++i) {
        values.emplace("k" + std::to_string(i), static_cast<long long>(i % 10));
    }
    const std::string compact = SettingsJson::serialise(values, SettingsJson::Form::Compact);
    ASSERT_LE(compact.size(), kLimit);
    ASSERT_GT(SettingsJson::serialise(values).size(), kLimit);
    writeFile(compact);
    FileSettingsStore store(dir);
    store.setInt("k7", 8);
    ASSERT_TRUE(store.flush());
    values["k7"] = 8LL;
    EXPECT_EQ(readBytes(file()), SettingsJson::serialise(values, SettingsJson::Form::Compact));
    EXPECT_EQ(nextStart()->getInt("k299999"), 9);
}

} // namespace
