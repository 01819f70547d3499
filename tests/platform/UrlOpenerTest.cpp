/*
 * Tests three parts that share the opening of links: the check that accepts or refuses a URL, the
 * headless opener that records what it is given, and the desktop opener that hands the URL to a
 * program. The desktop fixture replaces the program start with a callback that stores the argument
 * list, so those tests inspect the command without running it. The last test makes real starts.
 */
#include "platform/url/DesktopUrlOpener.h"
#include "platform/url/HeadlessUrlOpener.h"
#include "platform/url/UrlCheck.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::url;
using testing_support::TestWorld;

namespace {

TEST(UrlOpener, HeadlessIsTheDefaultAndRecords) {
    TestWorld t;
    EXPECT_TRUE(UrlOpener::current().open("market://details?id=com.crystalroad.game"));
    ASSERT_NE(HeadlessUrlOpener::current(), nullptr);
    EXPECT_EQ(HeadlessUrlOpener::current()->opened(),
              std::vector<std::string>{"market://details?id=com.crystalroad.game"});
}

TEST(UrlOpener, AnInstalledOpenerReplacesTheHeadlessOne) {
    TestWorld t;
    // The opener is handed over as a unique_ptr, and from then on the headless accessor answers
    // null because the current opener is of another kind.
    UrlOpener::install(std::make_unique<DesktopUrlOpener>([](const auto&) { return true; }));
    EXPECT_EQ(HeadlessUrlOpener::current(), nullptr);
}

TEST(UrlCheck, AllowsOnlyOurSchemesWithoutControlCharacters) {
    // The NUL case needs the explicit length: 20 characters up to the slash, the NUL and the x
    // make 22. Built from the bare literal, the string would end before the NUL and be an allowed
    // URL.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://example.com", true},
        {"https://example.com/game/id?x=1&y=2", true},
        {"HTTPS://example.com", true},
        {"market://search?q=pub:Maker Name", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"mailto:someone@example.com", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"", false},
        {"--help https://example.com", false},
        {"https://example.com/\nsecond", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(UrlCheck::allowed(url), allowed) << url;
    }
}

class DesktopUrlOpenerTest : public ::testing::Test {
protected:
    TestWorld t;
    // Declared before the opener, whose callback writes here, so it is built first and destroyed
    // last.
    std::vector<std::vector<std::string>> spawned;
    DesktopUrlOpener opener{[this](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return true;
    }};
};

TEST_F(DesktopUrlOpenerTest, PassesTheUrlAsOneArgumentOfTheOpener) {
    // Space, semicolon, quotes, $( ) and backticks would be split or run by a shell. The URL must
    // arrive unchanged as the second of exactly two arguments.
    const std::string url = "https://example.com/a b;$(touch x)'\"&|`id`";
    EXPECT_TRUE(opener.open(url));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(DesktopUrlOpenerTest, RefusesBadUrlsWithAnError) {
    for (const std::string url : {"file:///etc/passwd", "https://x\r\ny", "-x"}) {
        EXPECT_FALSE(opener.open(url)) << url;
    }
    EXPECT_TRUE(spawned.empty());
    // One error for each of the three refused URLs, and no program start.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 3u);
}

TEST_F(DesktopUrlOpenerTest, ReportsAnOpenerThatCannotStart) {
    DesktopUrlOpener failing([](const auto&) { return false; });
    EXPECT_FALSE(failing.open("https://example.com"));
    EXPECT_TRUE(engine::Log::contains("xdg-open", engine::LogLevel::Error));
}

TEST(DesktopUrlSpawn, StartsAProgramFromThePathAndFailsForAMissingOne) {
    // The program is named without a directory, so it has to be found through the search path.
    EXPECT_TRUE(DesktopUrlOpener::spawnDetached({"true", "https://example.com"}));
    EXPECT_FALSE(DesktopUrlOpener::spawnDetached({"/nonexistent/opener", "https://example.com"}));
    // An empty argument list names no program, so the answer must be false.
    EXPECT_FALSE(DesktopUrlOpener::spawnDetached({}));
}

} // namespace
