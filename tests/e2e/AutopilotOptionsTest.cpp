// The command line of the autopilot's players and of the balancing report.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

using app::Options;
using app::autopilot::AutopilotProfile;

namespace {

// Checks how autopilot and report arguments turn into Options or, when they are refused, into an
// exit code. Each test hands its arguments to parse, which puts a program name in front as argv[0]
// and borrows C strings from args, so args must not change once argv is filled. The variant tells
// the outcome: Options on success, an int otherwise. What went to the error stream is copied out
// only for a caller that passes err.
std::variant<Options, int> parse(std::vector<std::string> args, std::string* err = nullptr) {
    args.insert(args.begin(), "crystalroad");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out, errors;
    auto result = Options::parse(static_cast<int>(argv.size()), argv.data(), out, errors);
    if (err) {
        *err = errors.str();
    }
    return result;
}

TEST(AutopilotOptionsTest, APlainAutopilotIsTheSteadyPlayer) {
    const auto parsed = parse({"--autopilot"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& o = std::get<Options>(parsed);
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.autopilotProfile.name, "steady");
    EXPECT_FALSE(o.report);
}

TEST(AutopilotOptionsTest, EachNamedPlayerIsTakenOver) {
    // Looping over names() covers a newly added player without a change here.
    for (const std::string& name : AutopilotProfile::names()) {
        const auto parsed = parse({"--autopilot=" + name});
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << name;
        EXPECT_TRUE(std::get<Options>(parsed).autopilot);
        EXPECT_EQ(std::get<Options>(parsed).autopilotProfile.name, name);
    }
}

TEST(AutopilotOptionsTest, AnUnknownPlayerIsRefusedWithTheKnownNames) {
    std::string err;
    const auto parsed = parse({"--autopilot=racer"}, &err);
    ASSERT_TRUE(std::holds_alternative<int>(parsed));
    // The exit code has to be nonzero, or a calling shell would take the refusal for success.
    EXPECT_NE(std::get<int>(parsed), 0);
    EXPECT_NE(err.find("novice"), std::string::npos) << err;
}

TEST(AutopilotOptionsTest, TheReportTakesItsFileRunsAndPlayer) {
    const auto parsed = parse({"--headless", "--report", "out/balance.html", "--runs", "12",
                               "--autopilot=casual", "--seed", "3"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& o = std::get<Options>(parsed);
    EXPECT_EQ(o.report, std::filesystem::path("out/balance.html"));
    EXPECT_EQ(o.runs, 12);
    EXPECT_EQ(o.autopilotProfile.name, "casual");
    EXPECT_EQ(o.seed, 3u);
    // Zero runs yields the int alternative, so a report needs at least one run.
    EXPECT_TRUE(std::holds_alternative<int>(parse({"--report", "x.html", "--runs", "0"})));
}

} // namespace
