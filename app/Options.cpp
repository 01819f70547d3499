/*
 * Turns the command line into Options with CLI11. The define functions add the options, with
 * checks that refuse a bad text while parsing; most values land in OptionTexts and SweepTexts, and
 * the apply functions then convert them and read the tuning files. CLI11 writes into those structs
 * by reference, so they must live until parsing is over. A failed check and a CLI error thrown by
 * an apply function end in the same handler, which gives back an exit code instead of Options.
 */
#include "app/Options.h"

#include "app/tuning/TuningFile.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <ostream>
#include <stdexcept>
#include <string>

namespace app {

namespace {

// After the options: what --ads takes, and where the log goes.
std::string footer() {
    return std::string(platform::ads::policySyntax()) +
           R"(

The log of every run is crystalroad.log in $XDG_STATE_HOME/crystalroad (or
~/.local/state/crystalroad), or in the folder of --data-dir.)";
}

// Checks an ad policy text; CLI11 reports a non-empty result as the option's error.
std::string checkAdPolicy(const std::string& text) {
    // The policy is parsed here for its exception and thrown away; apply parses the same text
    // again for the value.
    try {
        platform::ads::parsePolicy(text);
        return {};
    } catch (const std::invalid_argument& e) {
        return std::string("bad ad policy: ") + e.what();
    }
}

// A whole number in the type's range, all of the text.
template <class T> bool wholeNumber(const std::string& text, T& value) {
    // from_chars takes no leading space or plus sign, and no minus for an unsigned type. It stops
    // at the first character that does not fit, so 12x is refused because stop is not the end. An
    // empty text and a number too large for T give an error.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

std::string checkPositive(const std::string& text) {
    // The number is only tested here; CLI11 converts the text itself into the variable bound to
    // the option.
    long value = 0;
    return wholeNumber(text, value) && value > 0 ? std::string{} : "must be a whole number above 0";
}

std::string checkRuns(const std::string& text) {
    long value = 0;
    return wholeNumber(text, value) && value > 0 && value <= Options::kMaxRuns
               ? std::string{}
               : "must be a whole number from 1 to " + std::to_string(Options::kMaxRuns) +
                     " (the campaigns of one report)";
}

std::string checkSeed(const std::string& text) {
    // Read as 64 bits without a sign, so 0 is a valid seed and -1 is refused.
    uint64_t value = 0;
    return wholeNumber(text, value) ? std::string{} : "must be a whole number from 0";
}

std::string checkNotEmpty(const std::string& text) {
    return text.empty() ? "needs a value, not an empty text" : std::string{};
}

std::string checkQuitAnswer(const std::string& text) {
    return platform::host::parseQuitAnswer(text) ? std::string{}
                                                 : "must be exit, continue or escape";
}

// "WxH": a window of W x H points; empty when the text is not that.
std::optional<std::pair<int, int>> windowSize(const std::string& text) {
    // Split at the first x: 450x800 gives 450 and 800, while 450x800x2 fails because 800x2 is not
    // a whole number. A missing side leaves an empty text, which fails as well.
    const size_t x = text.find('x');
    int width = 0;
    int height = 0;
    if (x == std::string::npos || !wholeNumber(text.substr(0, x), width) ||
        !wholeNumber(text.substr(x + 1), height) || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return std::pair(width, height);
}

std::string checkWindowSize(const std::string& text) {
    return windowSize(text) ? std::string{} : "must be WIDTHxHEIGHT, such as 450x800";
}

std::string checkProfile(const std::string& text) {
    if (autopilot::AutopilotProfile::named(text)) {
        return {};
    }
    std::string known;
    for (const std::string& name : autopilot::AutopilotProfile::names()) {
        known += (known.empty() ? "" : ", ") + name;
    }
    return "unknown player profile, known: " + known;
}

std::string checkShard(const std::string& text) {
    // Uses the same parser as applySweep, so a text that passes here also converts there.
    return Options::Shard::of(text) ? std::string{}
                                    : "must be K/N, the Kth of N shares (1 <= K <= N <= " +
                                          std::to_string(Options::kMaxRuns) + "), such as 2/4";
}

// What the command line gave, before it becomes Options.
struct OptionTexts {
    // For most of these texts, empty means that the option was not given. A number cannot show
    // that, seed 0 being valid, so the CLI::Option pointers are kept and their count is asked. ads
    // starts with a real policy, as apply parses it in any case.
    std::string ads = "fill";
    std::string quitAnswer;
    std::string dataDir;
    std::string screenshot;
    std::string windowSize;
    long frames = 0;
    uint64_t seed = 0;
    int races = 0;
    std::string profile;
    std::string report;
    std::string campaignRecord;
    std::string tuning;
    std::string tuningDefaults;
    std::vector<std::string> compare;
    CLI::Option* autopilotOption = nullptr;
    CLI::Option* framesOption = nullptr;
    CLI::Option* seedOption = nullptr;
    CLI::Option* racesOption = nullptr;
};

void define(CLI::App& app, Options& options, OptionTexts& texts) {
    const CLI::Validator positive(checkPositive, "N>0");
    app.set_version_flag("--version", std::string("crystalroad ") + CR_VERSION);
    // Options whose parsed value is already the final one, such as this flag and --runs, write
    // straight into options.
    app.add_flag("--headless", options.headless, "Run without a window");
    // The braces give the flag its value when none is written: --autopilot alone stores steady,
    // --autopilot=expert stores expert.
    texts.autopilotOption =
        app.add_flag("--autopilot{steady}", texts.profile,
                     "Let the autopilot play, as --autopilot=novice|casual|expert plays")
            ->check(CLI::Validator(checkProfile, "PROFILE"));
    texts.framesOption =
        app.add_option("--frames", texts.frames, "Stop after N frames")->check(positive);
    texts.seedOption = app.add_option("--seed", texts.seed, "Seed of the random numbers")
                           ->check(CLI::Validator(checkSeed, "N>=0"));
    app.add_option("--data-dir", texts.dataDir, "Folder of the saved progress and analytics");
    // Needs --frames, because the picture is of the last frame and a window run has no frame limit
    // of its own.
    app.add_option("--screenshot", texts.screenshot,
                   "Write a PNG of the last frame (window runs only)")
        ->needs(texts.framesOption);
    app.add_option("--ads", texts.ads,
                   "How the simulated ad network answers (default fill; POLICY below)")
        ->check(CLI::Validator(checkAdPolicy, "POLICY"));
    app.add_option("--quit-answer", texts.quitAnswer,
                   "Answer the quit dialog with exit, continue or escape (headless default: exit)")
        ->check(CLI::Validator(checkQuitAnswer, "exit|continue|escape"));
    app.add_flag("--plugin-panel", options.pluginPanel, "Show the plug-in's test panel");
    texts.racesOption =
        app.add_option("--races", texts.races, "Races the autopilot drives")->check(positive);
    app.add_option("--window-size", texts.windowSize, "The window's size in points, e.g. 450x800")
        ->check(CLI::Validator(checkWindowSize, "WxH"));
    app.add_flag("--verbose", options.verbose,
                 "Show every log line on the terminal (all are kept in crystalroad.log)");
    app.add_option("--report", texts.report,
                   "Play --runs campaigns and write a balancing report: the page FILE.html "
                   "with FILE.csv, FILE-cars.csv and FILE.json beside it (a page name that "
                   "one of these would take, such as FILE.json, is refused)");
    app.add_option("--runs", options.runs,
                   "Campaigns in the report, 1 to " + std::to_string(Options::kMaxRuns) +
                       " (default 1)")
        ->check(CLI::Validator(checkRuns, "1.." + std::to_string(Options::kMaxRuns)));
    // An empty group keeps the option out of the help text; it still parses.
    app.add_option("--campaign-record", texts.campaignRecord, "")->group("");
    app.footer(footer());
}

void defineTuning(CLI::App& app, OptionTexts& texts) {
    app.add_option("--tuning", texts.tuning,
                   "Play with the balance numbers of a tuning file (JSON) over the designed "
                   "ones; needs --data-dir, unless it tunes a --report");
    app.add_option("--tuning-defaults", texts.tuningDefaults,
                   "Write the balance numbers as a tuning file FILE.json (the designed ones, or "
                   "those of --tuning) and end");
}

// Reads and checks the tuning file; a refused one is an error of the command line.
void applyTuning(const OptionTexts& texts, Options& options) {
    // Set first, because the test below lets --tuning go without --data-dir when the defaults are
    // to be written.
    if (!texts.tuningDefaults.empty()) {
        options.tuningDefaults = texts.tuningDefaults;
    }
    if (texts.tuning.empty()) {
        return;
    }
    if (!options.dataDir && !options.report && !options.tuningDefaults) {
        throw CLI::ValidationError("--tuning",
                                   "needs --data-dir: a tuned game keeps its progress in a folder "
                                   "of its own, apart from the player's saved game");
    }
    auto loaded = tuning::TuningFile::load(texts.tuning);
    if (const std::string* problem = std::get_if<std::string>(&loaded)) {
        throw CLI::ValidationError(*problem);
    }
    // Made absolute so that the path still names the same file if the working directory changes.
    options.tuning = std::filesystem::absolute(texts.tuning);
    options.balance = std::get<C_Balance::Numbers>(loaded);
}

// The options of a report played in shares.
struct SweepTexts {
    std::string shard;
    std::vector<std::string> merge;
    int workers = 0;
    CLI::Option* workersOption = nullptr;
};

void defineSweep(CLI::App& app, SweepTexts& texts) {
    // needs and excludes look options up by name, so the named ones must already be in app:
    // --report, --seed and --tuning come from the functions called earlier, --shard and --merge
    // from the statements above their use.
    app.add_option("--shard", texts.shard,
                   "Play only the Kth of N shares of the report's campaigns and write them to "
                   "FILE-K-of-N.part beside the --report page, for --merge")
        ->check(CLI::Validator(checkShard, "K/N"))
        ->needs("--report")
        ->needs("--seed");
    app.add_option("--merge", texts.merge,
                   "Make the --report page from the parts of every share of one report (the "
                   "parts name the profile, seed, runs, races and tuning)")
        ->needs("--report")
        ->excludes("--tuning")
        ->excludes("--shard")
        ->excludes("--runs")
        ->excludes("--seed")
        ->excludes("--races")
        ->excludes("--autopilot");
    texts.workersOption =
        app.add_option("--workers", texts.workers,
                       "Campaigns a report plays at a time (default: one per core it may use)")
            ->check(CLI::Validator(checkPositive, "N>0"))
            ->needs("--report")
            ->excludes("--merge");
}

void applySweep(const SweepTexts& texts, Options& options) {
    if (!texts.shard.empty()) {
        options.shard = Options::Shard::of(texts.shard);
    }
    options.merge.assign(texts.merge.begin(), texts.merge.end());
    if (texts.workersOption->count() > 0) {
        options.workers = texts.workers;
    }
}

void defineCompare(CLI::App& app, OptionTexts& texts) {
    // get_option fails for a name that is not there yet, so defineSweep, which adds --shard and
    // --merge, must run before this.
    app.add_option("--compare", texts.compare,
                   "With --report: play the campaigns under each of two tuning files (A.json "
                   "B.json) and write both on one page, their differences first")
        ->expected(2)
        ->needs(app.get_option("--report"))
        ->excludes(app.get_option("--tuning"))
        ->excludes(app.get_option("--shard"))
        ->excludes(app.get_option("--merge"));
}

// Reads and checks both tuning files; a refused one is an error of the command line.
void applyCompare(const OptionTexts& texts, Options& options) {
    for (const std::string& file : texts.compare) {
        // The numbers are read for their check and dropped; options keeps the paths, in the order
        // given. The error names the file, as either of the two may be refused.
        auto loaded = tuning::TuningFile::load(file);
        if (const std::string* problem = std::get_if<std::string>(&loaded)) {
            throw CLI::ValidationError("--compare " + file, *problem);
        }
        options.compare.push_back(std::filesystem::absolute(file));
    }
}

// An option given an empty text ("") is a mistake whatever it takes.
void refuseEmptyValues(CLI::App& app) {
    const CLI::Validator notEmpty(checkNotEmpty, "");
    // Walks the options added so far, so it must follow the define functions. Without it --report
    // "" would look like no --report, since apply takes an empty text as not given.
    for (CLI::Option* option : app.get_options()) {
        // Flags can stand without a value and are passed over, so --autopilot alone stays valid.
        if (option->get_items_expected_min() > 0) {
            option->check(notEmpty);
        }
    }
}

void apply(const OptionTexts& texts, Options& options) {
    options.autopilot = texts.autopilotOption->count() > 0;
    if (options.autopilot) {
        // named gives an empty result for an unknown profile, but checkProfile has refused those
        // while parsing, so there is a value to take.
        options.autopilotProfile = *autopilot::AutopilotProfile::named(texts.profile);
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
    // Stays empty without --window-size, as windowSize gives nothing for an empty text.
    options.windowSize = windowSize(texts.windowSize);
}

} // namespace

std::optional<Options::Shard> Options::Shard::of(const std::string& text) {
    const size_t slash = text.find('/');
    Shard shard;
    // 2/4 gives index 2 and count 4. 0/4 and 5/4 fail on the index, and 1/0 fails too, as its
    // index is above its count. 2/4/8 fails because 4/8 is not a whole number.
    if (slash == std::string::npos || !wholeNumber(text.substr(0, slash), shard.index) ||
        !wholeNumber(text.substr(slash + 1), shard.count) || shard.index < 1 ||
        shard.index > shard.count || shard.count > kMaxRuns) {
        return std::nullopt;
    }
    return shard;
}

std::variant<Options, int> Options::parse(int argc, const char* const argv[], std::ostream& out,
                                          std::ostream& err) {
    CLI::App app{"Crystal Road: drive, dodge the traffic and collect crystals", "crystalroad"};
    Options options;
    OptionTexts texts;
    define(app, options, texts);
    defineTuning(app, texts);
    SweepTexts sweep;
    defineSweep(app, sweep);
    defineCompare(app, texts);
    refuseEmptyValues(app);
    try {
        app.parse(argc, argv);
        // The apply functions stay inside the try because they throw CLI::ValidationError, which
        // is a ParseError. apply goes first, since applyTuning looks at the data folder and report
        // that it stored.
        apply(texts, options);
        applyTuning(texts, options);
        applySweep(sweep, options);
        applyCompare(texts, options);
    } catch (const CLI::ParseError& e) {
        // A request for help or the version also arrives here as a ParseError; exit prints to out
        // or err and returns the code, 0 for those two.
        return app.exit(e, out, err);
    }
    return options;
}

} // namespace app
