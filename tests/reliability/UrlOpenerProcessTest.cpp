// A URL reaches the desktop's opener as exactly one argument of a real process, whatever
// characters it holds: no shell ever reads it. URLs with control characters never start
// a process at all.
#include "engine/base/Log.h"
#include "platform/url/DesktopUrlOpener.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using platform::url::DesktopUrlOpener;
namespace fs = std::filesystem;

namespace {

// A spawned process gets this long to write down what it was given.
constexpr auto kProcessDeadline = std::chrono::seconds(20);

// Polls every 5 ms until the file exists and then reads it once, so the writer must make it appear
// complete, as the recorder does by renaming. Returns nullopt once the deadline passes.
std::optional<std::string> readWhenWritten(const fs::path& path) {
    const auto end = std::chrono::steady_clock::now() + kProcessDeadline;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(path)) {
            std::ifstream in(path, std::ios::binary);
            return std::string{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

class UrlOpenerProcessTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/cr-url-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Stands in for xdg-open: writes its argument count, then its first argument.
        recorder = dir / "opener";
        // The script's $0 is its own path, so its results land beside it as opener.arg and
        // opener.count. The argument is written first and the count is renamed into place last:
        // once opener.count exists, both files are complete. The temporary stream closes at the
        // end of this statement, before anything executes the script.
        std::ofstream(recorder) << "#!/bin/sh\n"
                                   "printf '%s' \"$1\" > \"$0.arg\"\n"
                                   "printf '%s' \"$#\" > \"$0.count.tmp\"\n"
                                   "mv \"$0.count.tmp\" \"$0.count\"\n";
        fs::permissions(recorder, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The opener of the game, starting the recorder in place of the desktop's program.
    DesktopUrlOpener opener() {
        // Counts the call before spawning, so a spawned count of zero proves that the opener never
        // got as far as starting a process.
        return DesktopUrlOpener([this](const std::vector<std::string>& argv) {
            ++spawned;
            EXPECT_EQ(argv.at(0), DesktopUrlOpener::kOpenerProgram);
            std::vector<std::string> args = argv;
            // Only the program is swapped; the other arguments pass through unchanged, so the
            // script's $# counts what the opener really built.
            args[0] = recorder.string();
            return DesktopUrlOpener::spawnDetached(args);
        });
    }

    testing_support::TestWorld t;
    fs::path dir;
    fs::path recorder;
    int spawned = 0;
};

TEST_F(UrlOpenerProcessTest, ShellCharactersArriveAsOneUntouchedArgument) {
    // This file appears only if a shell runs one of the touch commands embedded in the URLs below.
    const std::string marker = (dir / "ran").string();
    const std::vector<std::string> urls = {
        "https://example.com/a b?q=1&r=2",
        "https://example.com/$(touch " + marker + ")",
        "https://example.com/`touch " + marker + "`",
        "https://example.com/;touch " + marker + ";#",
        "https://example.com/|touch " + marker,
        "https://example.com/'\"\\*?~{a,b}[x]<in>out",
        "market://search?q=pub:Crystal Road Games && touch " + marker,
        "mailto:someone@example.com?subject=$HOME%20${PATH}",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // Results of the previous URL must go first, or the wait below would return at once with
        // the old count.
        fs::remove(dir / "opener.arg");
        fs::remove(dir / "opener.count");
        ASSERT_TRUE(opener().open(url));
        const std::optional<std::string> count = readWhenWritten(dir / "opener.count");
        ASSERT_TRUE(count) << "the opener did not run";
        EXPECT_EQ(*count, "1");
        std::ifstream in(dir / "opener.arg", std::ios::binary);
        // The script's printf '%s' adds no newline, so the bytes must equal the URL exactly.
        EXPECT_EQ((std::string{std::istreambuf_iterator<char>(in), {}}), url);
    }
    EXPECT_FALSE(fs::exists(marker)) << "a shell ran part of a URL";
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(UrlOpenerProcessTest, ControlCharactersAreRefusedBeforeAnyProcessStarts) {
    // The explicit length 22 keeps the NUL inside the string: 20 characters up to the last slash,
    // then the NUL and the x. Without it the string would end at the NUL and hold no control
    // character.
    const std::vector<std::string> urls = {
        "https://example.com/\tx",     "https://example.com/\rx",
        "https://example.com/\x1b[2J", "https://example.com/\x01",
        "https://example.com/\x7f",    std::string("https://example.com/\0x", 22),
        "https://example.com/\n--help"};
    for (const std::string& url : urls) {
        EXPECT_FALSE(opener().open(url)) << url;
    }
    EXPECT_EQ(spawned, 0);
    // Each refusal logs exactly one error, so seven URLs give seven.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), urls.size());
    for (const engine::LogLine& line : engine::Log::captured()) {
        EXPECT_EQ(line.text.find("example.com"), std::string::npos)
            << "a refused URL is not echoed: " << line.text;
    }
}

} // namespace
