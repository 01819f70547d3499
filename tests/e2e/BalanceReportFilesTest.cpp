// The report's files and working folder as the real executable meets them: an odd TMPDIR
// falls back to /tmp with a warning; a link or a folder at one of the report's names and a
// page name one of its other files would take are refused before any work, leaving what
// is there; working folders of reports that ended without cleaning up are removed at the
// next start; the campaigns' files go as soon as their records are read; and a report
// interrupted by a signal ends its campaigns, removes its working folder and ends by that
// signal.
#include "app/balance/CampaignPool.h"
#include "app/balance/ReportRun.h"
#include "app/balance/TerminationSignals.h"
#include "app/balance/WorkFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using app::balance::CampaignPool;
using app::balance::ReportRun;
using app::balance::WorkFolder;
using testing_support::ChildResult;
using testing_support::readBytes;
using testing_support::runChild;
using testing_support::RunningChild;

constexpr auto kDeadline = std::chrono::seconds(120);

void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A process id that no process has: a child's, once it has ended and been waited for.
pid_t endedProcess() {
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(0);
    }
    waitpid(pid, nullptr, 0);
    return pid;
}

// Each test in a folder of its own, with a temporary folder of its own for the reports.
class BalanceReportFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(testing::TempDir()) / "crystalroad-report-files" / test->name();
        fs::remove_all(dir);
        fs::create_directories(tmp());
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path tmp() const { return dir / "tmp"; }
    std::string tmpdir() const { return "TMPDIR=" + tmp().string(); }

    // A short report: one campaign of one race.
    static std::vector<std::string> report(const fs::path& page) {
        return {CR_GAME_EXECUTABLE, "--headless", "--report", page.string(),
                "--runs",           "1",          "--races",  "1",
                "--seed",           "1"};
    }

    std::vector<std::string> entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path dir;
};

TEST_F(BalanceReportFilesTest, AnOddTmpdirFallsBackToTmpWithAWarning) {
    writeText(dir / "file", "not a folder");
    const struct {
        std::string value;
        const char* why;
    } cases[] = {
        {(dir / "missing").string(), "is not a folder"},
        {(dir / "file").string(), "is not a folder"},
        {"relative/tmp", "is not an absolute path"},
    };
    for (const auto& c : cases) {
        const fs::path page = dir / "r.html";
        fs::remove(page);
        const ChildResult run = runChild(report(page), {"TMPDIR=" + c.value});
        EXPECT_EQ(run.exitCode, 0) << c.value << ": " << run.output;
        EXPECT_TRUE(contains(run.output,
                             "warning: TMPDIR (" + c.value + ") " + c.why + "; working in /tmp"))
            << run.output;
        EXPECT_TRUE(fs::exists(page)) << c.value;
    }
}

// Whatever a link at one of the names points to is left as it was, and nothing is written.
TEST_F(BalanceReportFilesTest, ALinkOrAFolderAtOneOfTheReportsNamesIsRefusedBeforeAnyWork) {
    for (size_t i = 0; i < 5; ++i) {
        const fs::path here = dir / std::to_string(i);
        fs::create_directories(here);
        const auto names = ReportRun::files(here / "r.html");
        const fs::path target = here / "target";
        writeText(target, "kept");
        const bool folder = i == 4;
        const fs::path taken = folder ? names[0] : names[i];
        if (folder) {
            fs::create_directory(taken);
        } else {
            fs::create_symlink(target, taken);
        }
        const ChildResult run = runChild(report(names[0]), {tmpdir()});
        EXPECT_EQ(run.exitCode, 1) << taken;
        EXPECT_TRUE(
            contains(run.output, "cannot write the report: " + taken.string() +
                                     (folder ? " is not a regular file" : " is a symbolic link")))
            << run.output;
        EXPECT_EQ(readBytes(target), "kept");
        EXPECT_EQ(entries(here).size(), 2u) << taken; // the target and what was in the way
        EXPECT_TRUE(entries(tmp()).empty());
    }
}

// The other files are FILE.csv, FILE-cars.csv and FILE.json beside the page FILE.html: a
// page of one of those names (in any case) would be written over by them.
TEST_F(BalanceReportFilesTest, APageNameOneOfTheOtherFilesWouldTakeIsRefused) {
    for (const char* name : {"results.json", "results.csv", "results-cars.csv", "RESULTS.JSON"}) {
        const fs::path here = dir / name;
        fs::create_directories(here);
        const fs::path page = here / name;
        writeText(page, "earlier");
        const ChildResult run = runChild(report(page), {tmpdir()});
        EXPECT_NE(run.exitCode, 0) << name;
        EXPECT_TRUE(contains(run.output, "one of them would be the page itself")) << run.output;
        EXPECT_EQ(readBytes(page), "earlier");
        EXPECT_EQ(entries(here), std::vector<std::string>{name});
    }
}

// Only this user's folders of the working folders' name whose owner has ended.
TEST_F(BalanceReportFilesTest, WorkingFoldersOfEndedReportsAreRemovedAtTheNextStart) {
    const std::string ended = std::to_string(endedProcess()) + "\n";
    const std::string running = std::to_string(getpid()) + "\n";
    const struct {
        const char* name;
        const char* owner; // empty: no owner file
        bool removed;
    } cases[] = {
        {"crystalroad-report-Ab12cd", ended.c_str(), true},
        {"crystalroad-report-Ef34gh", running.c_str(), false},
        {"crystalroad-report-Ij56kl", "", false},
        {"crystalroad-report-x", ended.c_str(), false},       // not a working folder's name
        {"crystalroad-report-Mn78op!", ended.c_str(), false}, //
    };
    for (const auto& c : cases) {
        fs::create_directories(tmp() / c.name / "data-0");
        writeText(tmp() / c.name / "run-0.log", "log");
        if (*c.owner) {
            writeText(tmp() / c.name / WorkFolder::kOwnerFile, c.owner);
        }
    }
    fs::create_directories(dir / "elsewhere");
    writeText(dir / "elsewhere" / WorkFolder::kOwnerFile, ended);
    fs::create_directory_symlink(dir / "elsewhere", tmp() / "crystalroad-report-Qr90st");

    const ChildResult run = runChild(report(dir / "r.html"), {tmpdir()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(tmp() / c.name), !c.removed) << c.name;
    }
    EXPECT_TRUE(fs::is_symlink(tmp() / "crystalroad-report-Qr90st"));
    EXPECT_TRUE(fs::exists(dir / "elsewhere" / WorkFolder::kOwnerFile));
}

// Records come in seed order with their indices, and the working folder holds the files of
// the campaigns under way only, however many the report plays; a share of a report that
// starts at a later index plays the seeds of those indices.
TEST_F(BalanceReportFilesTest, ThePoolHandsRecordsOverInSeedOrderAndKeepsOnlyRunningOnesFiles) {
    constexpr size_t kCampaigns = 6;
    constexpr int kWorkers = 2;
    for (const size_t first : {size_t{0}, size_t{4}}) {
        SCOPED_TRACE(first);
        CampaignPool::Campaigns campaigns{CR_GAME_EXECUTABLE, "casual", 1, 5, kCampaigns, {}};
        campaigns.first = first;
        std::vector<size_t> indices;
        std::vector<uint64_t> seeds;
        int ended = -1;
        {
            const app::balance::TerminationSignals signals;
            ended = CampaignPool::play(
                campaigns, kWorkers, tmp(), signals,
                [&](size_t index, std::optional<app::autopilot::CampaignRecord> record) {
                    ASSERT_TRUE(record);
                    indices.push_back(index);
                    seeds.push_back(record->seed);
                    EXPECT_LE(entries(tmp()).size(), 3u * kWorkers); // record, log, data folder
                },
                std::cerr);
        }
        EXPECT_EQ(ended, 0);
        ASSERT_EQ(seeds.size(), kCampaigns);
        for (size_t i = 0; i < kCampaigns; ++i) {
            EXPECT_EQ(indices[i], first + i);
            EXPECT_EQ(seeds[i], CampaignPool::seedOf(5, first + i));
        }
        EXPECT_TRUE(entries(tmp()).empty());
    }
}

struct Interruption {
    const char* name;
    int signal;
    bool toGroup; // as Ctrl-C in a terminal reaches every process of the job
};

void PrintTo(const Interruption& interruption, std::ostream* out) {
    *out << interruption.name;
}

class InterruptedReportTest : public BalanceReportFilesTest,
                              public testing::WithParamInterface<Interruption> {
protected:
    // Whether a working folder with a campaign under way is there, waiting up to a deadline.
    bool campaignsStarted() const {
        const auto end = std::chrono::steady_clock::now() + kDeadline;
        while (std::chrono::steady_clock::now() < end) {
            for (const auto& entry : fs::directory_iterator(tmp())) {
                if (fs::exists(entry.path() / "run-0.log")) {
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

TEST_P(InterruptedReportTest, EndsItsCampaignsRemovesItsWorkingFolderAndEndsByTheSignal) {
    const Interruption& interruption = GetParam();
    const fs::path page = dir / "r.html";
    RunningChild child({CR_GAME_EXECUTABLE, "--headless", "--report", page.string(), "--runs", "64",
                        "--autopilot=novice", "--seed", "1"},
                       {tmpdir()});
    ASSERT_TRUE(campaignsStarted());
    ASSERT_EQ(kill(interruption.toGroup ? -child.pid() : child.pid(), interruption.signal), 0);
    const ChildResult ended = child.finish(kDeadline);
    EXPECT_EQ(ended.signal, interruption.signal) << ended.output;
    EXPECT_EQ(ended.exitCode, -1);
    EXPECT_TRUE(entries(tmp()).empty());
    EXPECT_EQ(kill(-child.pid(), 0), -1); // no campaign left running
    EXPECT_EQ(errno, ESRCH);
    EXPECT_FALSE(fs::exists(page));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedReportTest,
                         testing::Values(Interruption{"Interrupt", SIGINT, false},
                                         Interruption{"Terminate", SIGTERM, false},
                                         Interruption{"HangUp", SIGHUP, false},
                                         Interruption{"CtrlCToTheGroup", SIGINT, true}),
                         [](const testing::TestParamInfo<Interruption>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
