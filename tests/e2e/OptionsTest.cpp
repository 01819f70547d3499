// The command line: what each option gives, and how help, version and mistakes end the run.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

using app::Options;

namespace {

// The outcome of one parse: either the options to run with or, as an int, the exit code of a run
// that ends at once, together with the text written to each stream.
struct Parsed {
    std::variant<Options, int> result;
    std::string out;
    std::string err;
};

// Builds an argv like the one main gets. The arguments are taken by value, and the program name
// goes in before the pointers are collected, because an insert moves the strings and would leave
// earlier c_str() pointers dangling.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "crystalroad");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out, err;
    auto result = Options::parse(static_cast<int>(argv.size()), argv.data(), out, err);
    return {std::move(result), out.str(), err.str()};
}

// std::get throws std::bad_variant_access when the parse ended in an exit code, so tests that
// expect options mostly assert the alternative first. The reference points into parsed and is
// valid only as long as that object lives.
const Options& options(const Parsed& parsed) {
    return std::get<Options>(parsed.result);
}

TEST(OptionsTest, DefaultsRunTheGameInAWindowWithAdsThatFill) {
    const Parsed parsed = parse({});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed.result));
    const Options& o = options(parsed);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.autopilot);
    // An option that carries a value tests false as long as it is not given, which keeps "not
    // given" apart from a value the user chose.
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.seed);
    EXPECT_FALSE(o.dataDir);
    EXPECT_FALSE(o.screenshot);
    EXPECT_FALSE(o.races);
    EXPECT_FALSE(o.pluginPanel);
    EXPECT_FALSE(o.quitAnswer);
    // No failure in the default policy means that ads fill; "--ads nofill" in the next test sets
    // one.
    EXPECT_FALSE(o.ads.defaultPolicy().failure);
}

TEST(OptionsTest, EveryOptionIsTakenOver) {
    // All options go into one command line, so this also shows that they can be combined and that
    // flags between options with values do not swallow each other's arguments.
    const Parsed parsed =
        parse({"--headless", "--autopilot", "--frames", "120", "--seed", "7", "--data-dir",
               "/tmp/cr", "--screenshot", "shot.png", "--ads", "nofill", "--quit-answer", "escape",
               "--plugin-panel", "--races", "3", "--verbose"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed.result)) << parsed.err;
    const Options& o = options(parsed);
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autopilot);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/cr"));
    EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(o.ads.defaultPolicy().failure, platform::ads::AdFailure::NoFill);
    EXPECT_EQ(o.quitAnswer, platform::host::QuitAnswer::Escape);
    EXPECT_TRUE(o.pluginPanel);
    EXPECT_EQ(o.races, 3);
    EXPECT_TRUE(o.verbose);
}

TEST(OptionsTest, QuitAnswersAreTheThreeWords) {
    using platform::host::QuitAnswer;
    const std::pair<const char*, QuitAnswer> cases[] = {{"exit", QuitAnswer::Exit},
                                                        {"continue", QuitAnswer::Continue},
                                                        {"escape", QuitAnswer::Escape}};
    for (const auto& [text, answer] : cases) {
        const Parsed parsed = parse({"--quit-answer", text});
        ASSERT_TRUE(std::holds_alternative<Options>(parsed.result)) << text;
        EXPECT_EQ(options(parsed).quitAnswer, answer) << text;
    }
}

TEST(OptionsTest, HelpListsTheOptionsAndEndsTheRun) {
    const Parsed parsed = parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result));
    EXPECT_EQ(std::get<int>(parsed.result), 0);
    for (const char* option :
         {"--headless", "--autopilot", "--frames", "--seed", "--data-dir", "--screenshot", "--ads",
          "--quit-answer", "--plugin-panel", "--races", "--verbose", "--version"}) {
        EXPECT_NE(parsed.out.find(option), std::string::npos) << option;
    }
}

TEST(OptionsTest, HelpEndsWithTheAdPolicySyntaxAndWhereTheLogGoes) {
    const Parsed parsed = parse({"--help"});
    // The expected text comes from the ads code itself, so the help must contain the syntax word
    // for word and cannot drift from it.
    const size_t syntax = parsed.out.find(platform::ads::policySyntax());
    ASSERT_NE(syntax, std::string::npos) << parsed.out;
    EXPECT_GT(parsed.out.find("crystalroad.log", syntax), syntax);
    EXPECT_NE(parsed.out.find("POLICY below"), std::string::npos);
}

TEST(OptionsTest, AnEmptyValueOfAnyOptionIsAMistakeNamingIt) {
    for (const char* option : {"--frames", "--seed", "--data-dir", "--screenshot", "--ads",
                               "--quit-answer", "--races"}) {
        // Three spellings of an empty value: a separate empty argument, "--frames=" with nothing
        // after the sign, and an empty argument after a valid option. For --frames the last one
        // gives the option twice, 5 and then empty, and the earlier good value must not hide the
        // mistake.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{option, ""},
              std::vector<std::string>{option + std::string("=")},
              std::vector<std::string>{"--frames", "5", option, ""}}) {
            const Parsed parsed = parse(args);
            ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << option;
            EXPECT_NE(std::get<int>(parsed.result), 0) << option;
            EXPECT_NE(parsed.err.find(option), std::string::npos) << parsed.err;
        }
    }
    // The loop only looks for the option's name; the full wording is checked once, for one option.
    const Parsed dataDir = parse({"--data-dir", ""});
    EXPECT_NE(dataDir.err.find("--data-dir: needs a value, not an empty text"), std::string::npos)
        << dataDir.err;
}

TEST(OptionsTest, VersionPrintsTheProgramAndItsVersion) {
    const Parsed parsed = parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result));
    EXPECT_EQ(std::get<int>(parsed.result), 0);
    // The whole output is compared, so nothing but this one line may be printed.
    EXPECT_EQ(parsed.out, std::string("crystalroad ") + CR_VERSION + "\n");
}

// Each case pairs a command line with the text its message must contain. That text is not always
// the option: a bad word for --ads is named itself, an ad policy names its faulty part, "latency",
// and --screenshot without --frames names the option that is absent.
TEST(OptionsTest, MistakesEndTheRunWithAMessageNamingThem) {
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--fly"}, "--fly"},
        {{"--ads", "sometimes"}, "sometimes"},
        {{"--ads", "fill:latency=soon"}, "latency"},
        {{"--quit-answer", "maybe"}, "--quit-answer"},
        {{"--frames", "many"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--seed", "-3"}, "--seed"},
        {{"--races", "0"}, "--races"},
        {{"--screenshot", "shot.png"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--seed", "abc"}, "--seed"},
        {{"--data-dir"}, "--data-dir"},
        {{"--ads", ""}, "--ads"},
        {{"--ads", "fill;rm -rf ~"}, "--ads"},
        {{"--quit-answer", "EXIT\n"}, "--quit-answer"},
        {{"--headless", "extra"}, "extra"},
        {{"-x"}, "-x"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.args);
        ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << c.args.front();
        EXPECT_NE(std::get<int>(parsed.result), 0) << c.args.front();
        EXPECT_NE(parsed.err.find(c.named), std::string::npos) << parsed.err;
        // Messages about mistakes belong to the error stream alone, so a caller that reads the
        // normal output gets nothing from a refused run.
        EXPECT_TRUE(parsed.out.empty()) << parsed.out;
    }
}

// A report plays at most Options::kMaxRuns campaigns: more is refused before any work.
TEST(OptionsTest, ReportRunsAreBoundedWithAMessageGivingTheBound) {
    // The values sit around the bounds: 0 is just below the range and 100001 just above it,
    // 2147483647 is the largest 32-bit int, and the twenty nines do not fit even 64 bits. The last
    // must be refused like the others, not wrapped or cut to a number in range.
    for (const char* runs : {"1000000000", "2147483647", "100001", "99999999999999999999", "0"}) {
        const Parsed parsed = parse({"--headless", "--report", "r.html", "--runs", runs});
        ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << runs;
        EXPECT_NE(std::get<int>(parsed.result), 0) << runs;
        EXPECT_NE(parsed.err.find("--runs: must be a whole number from 1 to 100000"),
                  std::string::npos)
            << parsed.err;
    }
    // The upper bound itself is accepted. The temporary Parsed lives until the end of the full
    // expression, so reading runs through the returned reference is valid here.
    EXPECT_EQ(options(parse({"--report", "r.html", "--runs", "100000"})).runs, Options::kMaxRuns);
    const Parsed help = parse({"--help"});
    EXPECT_NE(help.out.find("1 to 100000"), std::string::npos) << help.out;
}

TEST(OptionsTest, WindowSizeIsWidthByHeightInPoints) {
    // Without the option no size is set, rather than some default pair.
    EXPECT_FALSE(options(parse({})).windowSize);
    EXPECT_EQ(options(parse({"--window-size", "300x900"})).windowSize, std::pair(300, 900));
    // Each text breaks one part of the form: no separator, a side left out, a zero or negative
    // side, a third number, or no number at all. "450x800x2" shows that text left over after a
    // valid size is a mistake too.
    for (const char* bad : {"450", "x800", "450x", "0x800", "450x-1", "450x800x2", "wide"}) {
        const Parsed parsed = parse({"--window-size", bad});
        ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << bad;
        EXPECT_NE(std::get<int>(parsed.result), 0) << bad;
        EXPECT_NE(parsed.err.find("--window-size"), std::string::npos) << parsed.err;
    }
}

} // namespace
