// Saved progress survives the game being killed at any moment: a child process saves in
// a loop and is killed with SIGKILL at random points; every time, the file left behind
// loads cleanly and holds exactly what one completed save wrote.
#include "engine/base/Log.h"
#include "engine/storage/FileSettingsStore.h"
#include "engine/storage/SettingsJson.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <thread>

using engine::FileSettingsStore;
using engine::SettingsJson;
using engine::SettingsStore;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 200;
constexpr int kMaxDelayMicroseconds = 3000;
constexpr unsigned kSeed = 20261222;

// The values one save of round i writes. The padding makes the file a few kilobytes, so
// that kills also land in the middle of writing it.
SettingsStore::Values valuesOf(long long i) {
    return {{"n", i},
            {"a", i * 2},
            {"s", "v" + std::to_string(i)},
            {"pad",
             std::string(1000 + static_cast<size_t>(i % 1000), static_cast<char>('a' + i % 26))}};
}

// Shared between the parent and the child that saves: the last value whose save returned.
struct SaveProgress {
    std::atomic<long long> completed;
};

// Saves n = i, i + 1, ... until killed; it never returns. Starts after the last saved n.
[[noreturn]] void saveForever(const fs::path& dir, SaveProgress& progress) {
    FileSettingsStore store(dir);
    for (long long i = store.hasKey("n") ? store.getInt("n") + 1 : 0;; ++i) {
        for (const auto& [key, value] : valuesOf(i)) {
            if (const auto* number = std::get_if<long long>(&value)) {
                store.setInt(key, static_cast<int>(*number));
            } else {
                store.setString(key, std::get<std::string>(value));
            }
        }
        if (!store.flush()) {
            _exit(EXIT_FAILURE); // the parent sees an exit instead of the kill
        }
        progress.completed.store(i);
    }
}

std::optional<std::string> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool anyTemporaryFile(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (FileSettingsStore::tempWriter(entry.path().filename().string())) {
            return true;
        }
    }
    return false;
}

bool anyFileMovedAside(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt") != std::string::npos) {
            return true;
        }
    }
    return false;
}

class SettingsCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/cr-crash-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::Log::setEchoToStderr(false);
        void* shared = mmap(nullptr, sizeof(SaveProgress), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(shared, MAP_FAILED);
        progress = new (shared) SaveProgress{};
        ASSERT_TRUE(progress->completed.is_lock_free()) << "needed across processes";
    }
    void TearDown() override {
        if (progress) {
            munmap(progress, sizeof(SaveProgress));
        }
        fs::remove_all(dir);
    }

    // Starts a saving child and kills it `delay` after its start or, with `afterASave`,
    // after its first completed save; true when it died of the kill.
    bool killSaverAfter(std::chrono::microseconds delay, bool afterASave) {
        const long long before = progress->completed.load();
        const pid_t child = fork();
        if (child == 0) {
            saveForever(dir, *progress);
        }
        EXPECT_GT(child, 0);
        if (child <= 0) {
            return false;
        }
        int status = 0;
        pid_t ended = 0;
        while (afterASave && progress->completed.load() == before &&
               (ended = waitpid(child, &status, WNOHANG)) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        if (ended == 0) {
            std::this_thread::sleep_for(delay);
            kill(child, SIGKILL);
            ended = waitpid(child, &status, 0);
        }
        EXPECT_EQ(ended, child);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The n of the file left behind, checked against the saves that returned before the
    // kill: the last completed one, or the one under way (already renamed, not yet
    // reported). No file at all is only right before the first save completed.
    std::optional<long long> checkFileAfterKill(long long completed) {
        const std::optional<std::string> bytes = readBytes(dir / "settings.json");
        if (!bytes) {
            EXPECT_EQ(completed, -1) << "a completed save vanished";
            return std::nullopt;
        }
        std::string problem;
        const auto parsed = SettingsJson::parse(*bytes, problem);
        EXPECT_TRUE(parsed.has_value()) << problem << ":\n" << *bytes;
        if (!parsed) {
            return std::nullopt;
        }
        const auto n = parsed->find("n");
        EXPECT_NE(n, parsed->end()) << *bytes;
        if (n == parsed->end() || !std::holds_alternative<long long>(n->second)) {
            return std::nullopt;
        }
        const long long saved = std::get<long long>(n->second);
        EXPECT_EQ(*parsed, valuesOf(saved)) << "a mix of saves, n = " << saved;
        EXPECT_TRUE(saved == completed || saved == completed + 1)
            << "n = " << saved << " after the save of " << completed << " completed";

        FileSettingsStore reloaded(dir);
        EXPECT_EQ(reloaded.getInt("n"), saved);
        EXPECT_EQ(reloaded.getString("s"), "v" + std::to_string(saved));
        EXPECT_FALSE(anyFileMovedAside(dir));
        return saved;
    }

    fs::path dir;
    SaveProgress* progress = nullptr;
};

TEST_F(SettingsCrashTest, FileAlwaysHoldsOneCompleteSaveAfterAKill) {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    long long lastSaved = -1;
    int survived = 0;
    int tempFilesLeft = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        progress->completed.store(lastSaved);
        const bool afterASave = round % 2 == 1;
        ASSERT_TRUE(killSaverAfter(std::chrono::microseconds(delay(random)), afterASave))
            << "the saving child stopped before it was killed (a save failed)";
        const long long completed = progress->completed.load();
        const std::optional<long long> saved = checkFileAfterKill(completed);
        ASSERT_FALSE(HasFailure());
        lastSaved = saved.value_or(-1);
        tempFilesLeft += anyTemporaryFile(dir) ? 1 : 0;
        ++survived;
    }
    EXPECT_GE(lastSaved + 1, kKills / 2) << "every other round completes at least one save";
    RecordProperty("kills_survived", survived);
    RecordProperty("kills_leaving_a_temporary_file", tempFilesLeft);
    RecordProperty("saves_completed", static_cast<int>(lastSaved + 1));
    std::printf("kills survived: %d, of which left a temporary file: %d, saves: %lld\n", survived,
                tempFilesLeft, lastSaved + 1);
}

} // namespace
