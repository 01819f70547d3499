#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

// Checks an ad policy text; CLI11 reports a non-empty result as the option's error.
std::string checkAdPolicy(const std::string& text) {
    try {
        platform::ads::parsePolicy(text);
        return {};
    } catch (const std::invalid_argument& e) {
        return std::string("bad ad policy: ") + e.what();
    }
}

// A whole number in the type's range, all of the text.
template <class T> bool wholeNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

std::string checkPositive(const std::string& text) {
    long value = 0;
    return wholeNumber(text, value) && value > 0 ? std::string{} : "must be a whole number above 0";
}

std::string checkSeed(const std::string& text) {
    uint64_t value = 0;
    return wholeNumber(text, value) ? std::string{} : "must be a whole number from 0";
}

std::string checkQuitAnswer(const std::string& text) {
    return platform::host::parseQuitAnswer(text) ? std::string{}
                                                 : "must be exit, continue or escape";
}

std::string checkProfile(const std::string& text) {
    if (AutopilotProfile::named(text)) {
        return {};
    }
    std::string known;
    for (const std::string& name : AutopilotProfile::names()) {
        known += (known.empty() ? "" : ", ") + name;
    }
    return "unknown player profile, known: " + known;
}

// What the command line gave, before it becomes Options.
struct OptionTexts {
    std::string ads = "fill";
    std::string quitAnswer;
    std::string dataDir;
    std::string screenshot;
    long frames = 0;
    uint64_t seed = 0;
    int races = 0;
    std::string profile;
    std::string report;
    std::string campaignRecord;
    CLI::Option* autopilotOption = nullptr;
    CLI::Option* framesOption = nullptr;
    CLI::Option* seedOption = nullptr;
    CLI::Option* racesOption = nullptr;
};

void define(CLI::App& app, Options& options, OptionTexts& texts) {
    const CLI::Validator positive(checkPositive, "N>0");
    app.set_version_flag("--version", std::string("crystalroad ") + CR_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window");
    texts.autopilotOption =
        app.add_flag("--autopilot{steady}", texts.profile,
                     "Let the autopilot play, as --autopilot=novice|casual|expert plays")
            ->check(CLI::Validator(checkProfile, "PROFILE"));
    texts.framesOption =
        app.add_option("--frames", texts.frames, "Stop after N frames")->check(positive);
    texts.seedOption = app.add_option("--seed", texts.seed, "Seed of the random numbers")
                           ->check(CLI::Validator(checkSeed, "N>=0"));
    app.add_option("--data-dir", texts.dataDir, "Folder of the saved progress and analytics");
    app.add_option("--screenshot", texts.screenshot,
                   "Write a PNG of the last frame (window runs only)")
        ->needs(texts.framesOption);
    app.add_option("--ads", texts.ads, "How the simulated ad network answers (default fill)")
        ->check(CLI::Validator(checkAdPolicy, "POLICY"));
    app.add_option("--quit-answer", texts.quitAnswer,
                   "Answer the quit dialog with exit, continue or escape (headless default: exit)")
        ->check(CLI::Validator(checkQuitAnswer, "exit|continue|escape"));
    app.add_flag("--plugin-panel", options.pluginPanel, "Show the plug-in's test panel");
    texts.racesOption =
        app.add_option("--races", texts.races, "Races the autopilot drives")->check(positive);
    app.add_option("--report", texts.report,
                   "Play --runs campaigns and write a balancing report (HTML, CSV, JSON)");
    app.add_option("--runs", options.runs, "Campaigns in the report (default 1)")->check(positive);
    app.add_option("--campaign-record", texts.campaignRecord, "")->group("");
}

void apply(const OptionTexts& texts, Options& options) {
    options.autopilot = texts.autopilotOption->count() > 0;
    if (options.autopilot) {
        options.autopilotProfile = *AutopilotProfile::named(texts.profile);
    }
    if (!texts.report.empty()) {
        options.report = texts.report;
    }
    if (!texts.campaignRecord.empty()) {
        options.campaignRecord = texts.campaignRecord;
    }
    options.ads = platform::ads::parsePolicy(texts.ads);
    if (!texts.quitAnswer.empty()) {
        options.quitAnswer = platform::host::parseQuitAnswer(texts.quitAnswer);
    }
    if (texts.framesOption->count() > 0) {
        options.frames = texts.frames;
    }
    if (texts.seedOption->count() > 0) {
        options.seed = texts.seed;
    }
    if (texts.racesOption->count() > 0) {
        options.races = texts.races;
    }
    if (!texts.dataDir.empty()) {
        options.dataDir = texts.dataDir;
    }
    if (!texts.screenshot.empty()) {
        options.screenshot = texts.screenshot;
    }
}

} // namespace

std::variant<Options, int> Options::parse(int argc, const char* const argv[], std::ostream& out,
                                          std::ostream& err) {
    CLI::App app{"Crystal Road: drive, dodge the traffic and collect crystals", "crystalroad"};
    Options options;
    OptionTexts texts;
    define(app, options, texts);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e, out, err);
    }
    apply(texts, options);
    return options;
}
