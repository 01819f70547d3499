/*
 * Checks which URLs get through to the function that opens them, with a fake that records or fails
 * the call, by the returned result and the error log; the last test checks the opener's type in a
 * window run.
 */
#include "WindowFixture.h"

#include "app/desktop/DesktopServices.h"
#include "app/desktop/SdlUrlOpener.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using app::desktop::SdlUrlOpener;

namespace {

TEST(DesktopUrlTest, OnlyAllowedUrlsReachTheOpener) {
    testing_support::TestWorld t;
    std::vector<std::string> opened;
    SdlUrlOpener opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The fourth URL differs from an accepted one by its line break, so an https scheme alone is
    // not enough.
    const struct {
        std::string url;
        bool goes;
    } cases[] = {
        {"https://example.com/page?id=1", true},
        {"market://details?id=com.example", true},
        {"file:///etc/passwd", false},
        {"https://example.com/\n--flag", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(opener.open(c.url), c.goes) << c.url;
    }
    // Order counts too: a refused URL that still reached the function would add a third entry.
    EXPECT_EQ(opened, (std::vector<std::string>{cases[0].url, cases[1].url}));
    EXPECT_TRUE(engine::Log::contains("URL refused", engine::LogLevel::Error));
}

TEST(DesktopUrlTest, OpenerFailureIsReportedAsFailure) {
    testing_support::TestWorld t;
    SdlUrlOpener opener([](const std::string&) { return false; });
    EXPECT_FALSE(opener.open("https://example.com"));
    EXPECT_TRUE(engine::Log::contains("URL not opened", engine::LogLevel::Error));
}

class DesktopServicesUrlTest : public window_tests::WindowFixture {};

TEST_F(DesktopServicesUrlTest, WindowRunOpensUrlsThroughSdl) {
    open();
    ASSERT_TRUE(app);
    app::desktop::DesktopServices services(t.world(), *app);
    // The pointer cast gives null for any other opener type, and no URL is opened here.
    EXPECT_NE(dynamic_cast<SdlUrlOpener*>(&platform::url::UrlOpener::current()), nullptr);
}

} // namespace
