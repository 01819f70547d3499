// A report played in shares: the shares split the campaigns without gap or overlap, the
// parts of four shares merged make the very files one run makes, and parts that do not
// make one whole report are refused, naming the file, before anything is written.
#include "app/Options.h"
#include "app/autopilot/CampaignRecord.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/CampaignPool.h"
#include "app/balance/ReportFiles.h"
#include "app/balance/ReportMerge.h"
#include "app/balance/ReportPart.h"
#include "app/balance/ReportPlan.h"
#include "app/tuning/TuningFile.h"
#include "game/progress/C_Balance.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using app::Options;
using app::autopilot::CampaignRecord;
using app::autopilot::RaceResult;
using app::balance::BalanceReport;
using app::balance::CampaignPool;
using app::balance::ReportFiles;
using app::balance::ReportMerge;
using app::balance::ReportPart;
using app::balance::ReportPlan;
using app::tuning::TuningFile;
using testing_support::readBytes;
using testing_support::runChild;

constexpr int kShards = 4;
// The same seed is spelled "8" in kReport and "seed 8" in the expected part headers and in the
// edits of kRefused, so these change together.
constexpr uint64_t kSeed = 8;
const std::vector<std::string> kReport{"--runs", "5", "--races", "3", "--autopilot=casual",
                                       "--seed", "8"};

// Gives the parsed Options, or the exit code when the arguments are refused. The program name goes
// in first because argument parsing starts after argv[0], and it must go in before the pointers
// are taken: inserting later could move the strings and leave argv dangling.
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

std::vector<std::string> command(const fs::path& page, std::vector<std::string> more) {
    std::vector<std::string> args{CR_GAME_EXECUTABLE, "--headless", "--report", page.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Works on a copy of args, so a shared list such as kReport stays as it is for the next call.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a caller reads the file.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The text with its first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // A missing `from` fails the test. Without that, a change of the part format would turn an
    // edit into a no-op, and the merge would be handed an intact share.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The order is fixed, so the lists of two reports can be compared index by index.
std::vector<std::string> filesOf(const fs::path& html) {
    std::vector<std::string> files;
    for (const char* ending : {".html", ".csv", "-cars.csv", ".json"}) {
        fs::path file = html;
        file.replace_extension();
        file += ending;
        files.push_back(file.string());
    }
    return files;
}

// Each test in a folder of its own.
class BalanceReportShardTest : public testing::Test {
protected:
    // Parameterized tests have a slash in both suite and test name, as in Parts/RefusedMergeTest,
    // which would nest folders. With dashes instead, each case gets one flat folder, emptied
    // before use in case an earlier run was cut off before TearDown.
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::path(testing::TempDir()) / "crystalroad-report-shards" / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

// Goes through the real executable: one run for the whole report, one for each share, then one
// that merges the parts. The merged files must equal those of the whole run byte for byte.
TEST_F(BalanceReportShardTest, FourMergedSharesAreTheSameFilesAsOneRun) {
    const auto whole = runChild(command(dir / "one.html", kReport));
    ASSERT_EQ(whole.exitCode, 0) << whole.output;
    std::vector<std::string> merge{"--merge"};
    // Counting down puts share 4 at merge[1] and share 1 at merge[4], after the "--merge" at index
    // 0, so the merge has to sort the parts itself.
    for (int k = kShards; k >= 1; --k) { // played and given in any order
        const std::string shard = std::to_string(k) + "/" + std::to_string(kShards);
        const auto part = runChild(
            command(dir / "shares.html", with(kReport, {"--shard", shard, "--workers", "2"})));
        ASSERT_EQ(part.exitCode, 0) << part.output;
        merge.push_back(ReportPart::file(dir / "shares.html", {k, kShards}).string());
    }
    const std::string second = readBytes(merge[3]); // share 2 of 4: campaign 1 of 0 to 4
    // rfind with position 0 can only match at the start, so this checks that the text begins with
    // the header. Of 5 campaigns in 4 shares, the first three shares hold one each and the last
    // holds two.
    EXPECT_EQ(second.rfind("crystalroad report part 1\nprofile casual\nseed 8\nruns 5\nraces 3\n"
                           "shard 2/4\ntuning none\ncampaign 1\nseed value=",
                           0),
              0u)
        << second;
    EXPECT_EQ(second.find("campaign 0\n"), std::string::npos);
    EXPECT_EQ(second.find("campaign 2\n"), std::string::npos);
    // A share writes its part and no page, although it is given the page's path.
    EXPECT_FALSE(fs::exists(dir / "shares.html"));

    const auto merged = runChild(command(dir / "merged.html", merge));
    ASSERT_EQ(merged.exitCode, 0) << merged.output;
    const auto one = filesOf(dir / "one.html");
    const auto made = filesOf(dir / "merged.html");
    for (size_t i = 0; i < one.size(); ++i) {
        // Two empty files would also compare equal, so emptiness is ruled out first.
        EXPECT_FALSE(readBytes(one[i]).empty()) << one[i];
        EXPECT_EQ(readBytes(made[i]), readBytes(one[i])) << made[i];
    }
}

// Parts played with the same numbers agree, whatever file gave them: an empty tuning and
// the defaults are the designed game; a cheaper car is another tuning.
TEST_F(BalanceReportShardTest, APlanCarriesTheDigestOfItsTuningsNumbers) {
    // Starts from the designed numbers and changes a single price, so a different digest can only
    // come from that one number.
    C_Balance::Numbers cheaper = C_Balance::f_Designed();
    cheaper.mm_cars[1].m_price = 1;
    // The two files differ as text, one naming no number and the other written from the full set,
    // yet stand for the same numbers. Equal digests therefore show that the numbers are digested
    // and not the file's bytes.
    writeText(dir / "empty.json", "{}");
    writeText(dir / "defaults.json", TuningFile::write(C_Balance::f_Designed()));
    writeText(dir / "cheaper.json", TuningFile::write(cheaper));
    // Parses a command line that names the file and returns the digest of its plan. The plan keeps
    // the path as well, so equal digests here come from plans with different paths.
    const auto digest = [&](const std::string& file) {
        const auto parsed = parse({"--report", "r.html", "--tuning", (dir / file).string()});
        EXPECT_TRUE(std::holds_alternative<Options>(parsed)) << file;
        const auto plan = ReportPlan::of(std::get<Options>(parsed), 1);
        EXPECT_EQ(plan.tuning, dir / file);
        return plan.tuningDigest;
    };
    // Without a tuning file the digest is the word "none", not the digest of the designed numbers.
    // A part played without a file is thus told apart from one played with a file of defaults.
    EXPECT_EQ(ReportPlan::of(std::get<Options>(parse({"--report", "r.html"})), 1).tuningDigest,
              "none");
    EXPECT_EQ(digest("empty.json").size(), 16u);
    EXPECT_EQ(digest("empty.json"), digest("defaults.json"));
    EXPECT_NE(digest("cheaper.json"), digest("defaults.json"));
}

TEST(BalanceReportShardRangeTest, TheSharesSplitTheCampaignsWithoutGapOrOverlap) {
    struct Split {
        size_t runs;
        int shards;
    };
    // Covers an uneven split (5 in 4), a single share, more shares than campaigns (2 in 3, where
    // one share stays empty), one campaign for each of 100000 shares, and a large count that
    // leaves a remainder.
    for (const Split split : {Split{5, 4}, Split{100, 7}, Split{1, 1}, Split{2, 3},
                              Split{100000, 100000}, Split{99991, 13}}) {
        // The campaign at which the next share has to start. A gap would make range.first larger
        // and an overlap would make it smaller; ending at split.runs shows that no campaign is
        // left over.
        size_t next = 0;
        for (int k = 1; k <= split.shards; ++k) {
            const auto range = ReportPart::range(split.runs, {k, split.shards});
            EXPECT_EQ(range.first, next) << split.runs << " in " << split.shards << ", " << k;
            // The shares differ by at most one campaign. For 5 in 4 the integer division gives 1,
            // so a count of 1 or 2 is accepted; for 2 in 3 it gives 0, so 0 or 1.
            EXPECT_LE(range.count, split.runs / split.shards + 1);
            EXPECT_GE(range.count, split.runs / split.shards);
            next += range.count;
        }
        EXPECT_EQ(next, split.runs) << split.runs << " in " << split.shards;
    }
}

// A campaign of two races, with the seed campaign `index` has in the report of seed 8.
CampaignRecord campaign(size_t index) {
    CampaignRecord record;
    record.seed = CampaignPool::seedOf(kSeed, index);
    RaceResult race;
    race.level = 1;
    race.win = true;
    race.stars = 1;
    // Differs by index, 16 for campaign 0 up to 20 for campaign 4, so the records can be told
    // apart by more than their seeds.
    race.crystals = 16 + static_cast<int>(index);
    race.frames = 2552;
    race.lives = 1;
    race.owned = {5, 3, 1, 2, 5};
    race.nextCarPrice = 3;
    record.races = {race, race};
    record.races[1].level = 2;
    record.stop = app::autopilot::Stop::RaceLimit;
    record.stopLevel = 3;
    return record;
}

// The parts a refused merge is given, made from four whole shares of a report of five
// campaigns in a folder of the case.
class Given {
public:
    // Writes four valid parts, each a header followed by its campaigns in ascending order. They
    // have to merge without complaint when unchanged, since a case relies on its own edit being
    // the only fault; MergeOfPartsTest checks that.
    explicit Given(fs::path folder) : m_folder(std::move(folder)) {
        fs::create_directories(m_folder);
        ReportPlan plan{"casual", kSeed, 5, 3, {}, "none"};
        for (int k = 1; k <= kShards; ++k) {
            std::ostringstream text;
            ReportPart::writeHeader({plan, {k, kShards}}, text);
            // The header and the campaigns must come from the same shard and run count, because
            // the merge checks a part's campaigns against the range its header implies.
            const auto range = ReportPart::range(plan.runs, {k, kShards});
            for (size_t i = range.first; i < range.first + range.count; ++i) {
                ReportPart::writeCampaign(i, campaign(i), text);
            }
            m_shares.push_back(written("share-" + std::to_string(k) + ".part", text.str()));
        }
    }

    // k counts from 1, as shards do on the command line, and must lie between 1 and kShards; the
    // index is not checked.
    fs::path share(int k) const { return m_shares[static_cast<size_t>(k - 1)]; }
    // A copy of share k with its text changed.
    fs::path edited(int k, const std::function<std::string(std::string)>& change) const {
        // The share itself stays whole on disk. The copy's name depends on k alone, so a second
        // edit of the same share would overwrite the first.
        return written("edited-" + std::to_string(k) + ".part", change(readBytes(share(k))));
    }
    fs::path written(const std::string& name, const std::string& text) const {
        writeText(m_folder / name, text);
        return m_folder / name;
    }
    const fs::path& folder() const { return m_folder; }

private:
    fs::path m_folder;
    std::vector<fs::path> m_shares;
};

// One way to spoil a merge, with the refusal it must lead to.
struct Refused {
    const char* name;
    // A function and not a list of paths, because kRefused is built before any test runs, when the
    // folder and its files do not exist yet. It is called inside the test, with the parts of that
    // case.
    std::function<std::vector<fs::path>(const Given&)> parts;
    const char* why; // in the refusal
    // Counts from 0 in the list that `parts` returns. instead() puts the changed part last, so it
    // is 3 when a share is replaced and 4 when one is added.
    int named;       // the part given that the refusal names; -1: none
};

// GoogleTest finds this by its name and prints the case's name instead of the bytes of the struct.
void PrintTo(const Refused& refused, std::ostream* out) {
    *out << refused.name;
}

std::function<std::string(std::string)> replacing(std::string from, std::string to) {
    // Captures by value, because the lambda is called long after this function's parameters are
    // gone.
    return [=](std::string text) { return replaced(std::move(text), from, to); };
}

// Shares 1 to 4 with share k given as `changed`, last.
std::vector<fs::path> instead(const Given& given, int k, const fs::path& changed) {
    // A k outside 1 to kShards replaces nothing: k = 5 keeps all four shares and adds `changed` as
    // a fifth part, which is how AShareTwice is made.
    std::vector<fs::path> parts;
    for (int i = 1; i <= kShards; ++i) {
        if (i != k) {
            parts.push_back(given.share(i));
        }
    }
    parts.push_back(changed);
    return parts;
}

// Share 4 holds campaigns 3 and 4.
std::string withoutCampaign3(std::string text) {
    const size_t from = text.find("campaign 3\n");
    return text.erase(from, text.find("campaign 4\n") - from);
}

std::string withCampaign4Twice(std::string text) {
    // Campaign 4 is the last in its share, so everything from its line to the end is exactly one
    // record, here appended a second time.
    return text + text.substr(text.find("campaign 4\n"));
}

std::string withCampaign0OfSeed7(std::string text) {
    // Finds the seed line inside the record; the header's line reads "seed 8" and does not match.
    // The line break is kept, so the record is still well formed and only its seed is wrong.
    const size_t from = text.find("seed value=");
    return text.replace(from, text.find('\n', from) - from, "seed value=7");
}

std::string cutInItsLastRecord(std::string text) {
    // Ends the text after "race level" in the last race line, before its equals sign, so both the
    // rest of that race and the record's end line are gone.
    return text.substr(0, text.rfind("race level=") + 10);
}

const Refused kRefused[] = {
    {"AShareMissing",
     [](const Given& g) {
         // No given file is at fault when a share is absent, so the refusal names none and the
         // index is -1.
         return std::vector{g.share(1), g.share(2), g.share(4)};
     },
     "no part of shard 3/4 among the 3 parts given", -1},
    {"AShareTwice",
     [](const Given& g) { return instead(g, 5, g.written("again.part", readBytes(g.share(2)))); },
     "shard 2/4 is ", 4},
    {"AnotherSeed",
     [](const Given& g) { return instead(g, 3, g.edited(3, replacing("seed 8\n", "seed 9\n"))); },
     "its seed is 9, not 8", 3},
    {"AnotherTuning",
     [](const Given& g) {
         // The tuning line holds the digest and then the path of the file. The refusal repeats
         // both, with the path in brackets.
         return instead(
             g, 3, g.edited(3, replacing("tuning none", "tuning 0123456789abcdef /t/harder.json")));
     },
     "its tuning is 0123456789abcdef (/t/harder.json), not none", 3},
    {"AnotherCountOfShares",
     [](const Given& g) { return instead(g, 3, g.edited(3, replacing("shard 3/4", "shard 3/5"))); },
     "its number of shards is 5, not 4", 3},
    {"ACampaignMissing",
     [](const Given& g) { return instead(g, 4, g.edited(4, withoutCampaign3)); },
     "line 8: campaign 3 is missing (shard 4/4 plays campaigns 3 to 4)", 3},
    {"ACampaignTooMany",
     [](const Given& g) { return instead(g, 4, g.edited(4, withCampaign4Twice)); },
     "campaign 4 is one too many", 3},
    {"ABrokenRecordLine",
     [](const Given& g) {
         // Only the first race of share 2 is changed. One unreadable line is enough to refuse the
         // whole record.
         return instead(g, 2, g.edited(2, replacing("result=win", "result=maybe")));
     },
     "the record of campaign 1 is not a whole campaign record", 3},
    {"ACutPart", [](const Given& g) { return instead(g, 4, g.edited(4, cutInItsLastRecord)); },
     "the record of campaign 4 has no end line", 3},
    {"ARecordOfAnotherSeed",
     [](const Given& g) { return instead(g, 1, g.edited(1, withCampaign0OfSeed7)); },
     "the record of campaign 0 has another seed", 3},
    {"ABadHeaderValue",
     [](const Given& g) { return instead(g, 1, g.edited(1, replacing("races 3", "races lots"))); },
     "line 5: races must be none or a whole number above 0", 3},
    {"NotAPart", [](const Given& g) { return instead(g, 1, g.written("notes.part", "hello\n")); },
     "line 1: not a report part", 3},
    {"NoSuchFile", [](const Given& g) { return instead(g, 1, g.folder() / "missing.part"); },
     "there is no such file", 3},
    {"ALink",
     [](const Given& g) {
         // The link leads to a valid share 1, so it is refused for being a link and not for what
         // it holds.
         fs::create_symlink(g.share(1), g.folder() / "link.part");
         return instead(g, 1, g.folder() / "link.part");
     },
     "is a symbolic link", 3},
    {"TooLarge",
     [](const Given& g) {
         const fs::path big = g.written("big.part", "");
         // One byte over the limit is the smallest size that must be refused.
         fs::resize_file(big, ReportPart::kMaxBytes + 1); // sparse: nothing is written
         return instead(g, 1, big);
     },
     "is larger than the game accepts (a part holds at most 1024 MiB)", 3},
};

// Takes the folder handling from the fixture and adds the case as a parameter.
class RefusedMergeTest : public BalanceReportShardTest,
                         public testing::WithParamInterface<Refused> {};

TEST(MergeOfPartsTest, WholeSharesMakeTheReportOfTheirRecords) {
    const fs::path folder = fs::path(testing::TempDir()) / "crystalroad-merge-whole";
    fs::remove_all(folder);
    const Given given(folder);
    std::vector<std::string> args{"--report", (folder / "merged.html").string(), "--merge"};
    for (int k = 1; k <= kShards; ++k) {
        args.push_back(given.share(k).string());
    }
    std::ostringstream out, err;
    // Runs the merge in this process. std::get throws if the arguments were refused, so a parse
    // error fails the test here.
    EXPECT_EQ(ReportMerge::run(std::get<Options>(parse(args)), out, err), 0) << err.str();
    std::vector<CampaignRecord> records;
    for (size_t i = 0; i < 5; ++i) {
        records.push_back(campaign(i));
    }
    std::ostringstream json;
    // The expected JSON is built straight from the records, without passing through parts, so
    // anything lost in writing or reading a part shows as a difference.
    ReportFiles::json(BalanceReport::build("casual", kSeed, records), json);
    EXPECT_EQ(readBytes(folder / "merged.json"), json.str());
    fs::remove_all(folder);
}

TEST_P(RefusedMergeTest, IsRefusedNamingThePartAndWritesNothing) {
    const fs::path folder = dir / GetParam().name;
    // The temporary Given is gone after this line, but the files it wrote and the returned paths
    // remain. The folder lies inside the fixture's, so TearDown removes it.
    const std::vector<fs::path> given = GetParam().parts(Given(folder));
    std::vector<std::string> args{"--merge"};
    for (const fs::path& path : given) {
        args.push_back(path.string());
    }
    const fs::path page = folder / "merged.html";
    args.insert(args.end(), {"--report", page.string()});
    const auto options = parse(args);
    // The command line itself has to be accepted, so that the refusal below comes from the merge
    // and not from option parsing.
    ASSERT_TRUE(std::holds_alternative<Options>(options));
    std::ostringstream out, err;
    EXPECT_EQ(ReportMerge::run(std::get<Options>(options), out, err), 1);
    EXPECT_NE(err.str().find(GetParam().why), std::string::npos) << err.str();
    if (GetParam().named >= 0) {
        const fs::path& named = given[static_cast<size_t>(GetParam().named)];
        EXPECT_NE(err.str().find("cannot merge " + named.string() + ": "), std::string::npos)
            << err.str();
    }
    for (const std::string& file : filesOf(page)) {
        // symlink_status does not follow links, so even a dangling link at an output path would
        // count as something written.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << file;
    }
    EXPECT_EQ(out.str(), "");
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Parts, RefusedMergeTest, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BalanceReportShardOptionsTest, SharesMergesAndWorkersAreTakenOver) {
    const auto shard =
        parse({"--report", "r.html", "--seed", "1", "--shard", "3/8", "--workers", "2"});
    ASSERT_TRUE(std::holds_alternative<Options>(shard));
    EXPECT_EQ(std::get<Options>(shard).shard, (Options::Shard{3, 8}));
    EXPECT_EQ(std::get<Options>(shard).workers, 2);
    // --merge takes the paths that follow it up to the next option.
    const auto merge = parse({"--merge", "a.part", "b.part", "--report", "r.html"});
    ASSERT_TRUE(std::holds_alternative<Options>(merge));
    EXPECT_EQ(std::get<Options>(merge).merge, (std::vector<fs::path>{"a.part", "b.part"}));
    EXPECT_FALSE(std::get<Options>(merge).shard);
}

TEST(BalanceReportShardOptionsTest, ABadShareOrMergeIsRefused) {
    const std::vector<std::string> report{"--report", "r.html", "--seed", "1"};
    // The shares are refused for a number below 1, one above the count, a missing count, a number
    // that is no number, and a count above 100000. A merge is refused without a report to write,
    // and together with --shard, --runs or --workers.
    const std::vector<std::vector<std::string>> refused{
        with(report, {"--shard", "0/4"}),
        with(report, {"--shard", "5/4"}),
        with(report, {"--shard", "2"}),
        with(report, {"--shard", "a/4"}),
        with(report, {"--shard", "1/100001"}),
        {"--report", "r.html", "--shard", "1/2"}, // each share would draw its own seed
        {"--seed", "1", "--shard", "1/2"},
        {"--merge", "a.part"},
        {"--merge", "a.part", "--report", "r.html", "--shard", "1/2", "--seed", "1"},
        {"--merge", "a.part", "--report", "r.html", "--runs", "3"},
        {"--merge", "a.part", "--report", "r.html", "--workers", "3"},
        with(report, {"--workers", "0"}),
    };
    for (const auto& args : refused) {
        std::string err;
        const auto parsed = parse(args, &err);
        // An assertion and not an expectation, because std::get<int> would throw on arguments that
        // were wrongly accepted.
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << testing::PrintToString(args);
        EXPECT_NE(std::get<int>(parsed), 0);
        EXPECT_FALSE(err.empty());
    }
}

} // namespace
