// The engine's log: levels, what the terminal shows, the bounded capture, and the log
// file (private, never through a link, never failing the game).
#include "engine/base/Log.h"
#include "engine/base/LogFile.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using testing_support::modeOf;

namespace {

using engine::Log;
using engine::LogFile;
using engine::LogKind;
using engine::LogLevel;
using testing_support::ScopedEnv;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string here, so a test that misses its file fails on
// the text it looks for and not on an exception.
std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes one character after each match, not after its end, so overlapping matches
// count too: "aa" is found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// The terminal is a string stream for the life of the test; the log is left as the other
// suites expect it: muted, not verbose, on standard error.
class LogTest : public ::testing::Test {
protected:
    // The log is static and shared by every test in the process, so lines captured by an earlier
    // test are dropped before this one counts its own.
    LogTest() {
        Log::clearCapture();
        Log::setEchoToStderr(true);
        Log::setTerminal(&m_terminal);
        m_dir = fs::path(testing::TempDir()) / "crystalroad-log" /
                testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder is named after the test and may survive from an earlier run. LogFile appends
        // to what it finds, so leftovers would upset the tests that count lines or compare file
        // modes.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    // The log holds a pointer to m_terminal, which is destroyed right after this body. Handing
    // back the terminal here keeps later log calls from writing to a dead stream.
    ~LogTest() override {
        Log::setTerminal(nullptr);
        Log::setVerbose(false);
        Log::setEchoToStderr(false);
        Log::clearCapture();
    }
    std::string terminal() const { return m_terminal.str(); }

    std::ostringstream m_terminal;
    fs::path m_dir;
};

// The warning passes no kind and is captured as Trouble, which shows the default; the error names
// Routine and keeps it. The debug line is captured although the terminal is not verbose.
TEST_F(LogTest, EveryLevelIsCapturedWithItsLevelAndKind) {
    Log::debug("d");
    Log::info("i");
    Log::warning("w");
    Log::error("e", LogKind::Routine);
    // An assertion that ends the test, since the indexing below needs all four lines.
    ASSERT_EQ(Log::captured().size(), 4u);
    EXPECT_EQ(Log::captured()[0].level, LogLevel::Debug);
    EXPECT_EQ(Log::captured()[1].level, LogLevel::Info);
    EXPECT_EQ(Log::captured()[2].level, LogLevel::Warning);
    EXPECT_EQ(Log::captured()[2].kind, LogKind::Trouble);
    EXPECT_EQ(Log::captured()[3].level, LogLevel::Error);
    EXPECT_EQ(Log::captured()[3].kind, LogKind::Routine);
    EXPECT_TRUE(Log::contains("d", LogLevel::Debug));
    EXPECT_EQ(Log::count(LogLevel::Debug), 1u);
}

// Each row is written twice, first plain and then verbose. Verbose shows everything; without it a
// line must be a warning or an error and also of kind Trouble.
TEST_F(LogTest, TheTerminalShowsTroubleUnlessVerbose) {
    struct Case {
        LogLevel level;
        LogKind kind;
        const char* shown;        // on a plain terminal; null: not shown
        const char* shownVerbose; // with verbose
    } const cases[] = {
        {LogLevel::Debug, LogKind::Trouble, nullptr, "debug: line\n"},
        {LogLevel::Info, LogKind::Trouble, nullptr, "line\n"},
        {LogLevel::Warning, LogKind::Trouble, "warning: line\n", "warning: line\n"},
        {LogLevel::Error, LogKind::Trouble, "error: line\n", "error: line\n"},
        {LogLevel::Warning, LogKind::Routine, nullptr, "warning: line\n"},
        {LogLevel::Error, LogKind::Routine, nullptr, "error: line\n"},
    };
    // The kind goes only to warnings and errors, because debug and info are called without one;
    // the kind in their rows has no effect.
    auto write = [](const Case& c) {
        switch (c.level) {
        case LogLevel::Debug:
            return Log::debug("line");
        case LogLevel::Info:
            return Log::info("line");
        case LogLevel::Warning:
            return Log::warning("line", c.kind);
        case LogLevel::Error:
            return Log::error("line", c.kind);
        }
    };
    for (const bool verbose : {false, true}) {
        Log::setVerbose(verbose);
        for (const Case& c : cases) {
            // Emptied before each write, so the comparison sees the output of this case alone.
            m_terminal.str("");
            write(c);
            const char* expected = verbose ? c.shownVerbose : c.shown;
            // A null expectation becomes the empty string: the line must leave no output at all,
            // not even its prefix.
            EXPECT_EQ(terminal(), expected ? expected : "")
                << static_cast<int>(c.level) << " verbose " << verbose;
        }
    }
    // Verbose is still on from the last pass, so only the mute can hide the next line. The stream
    // still has the last row's text, and finding it unchanged proves nothing was added.
    Log::setEchoToStderr(false);
    Log::error("muted");
    EXPECT_EQ(terminal(), "error: line\n");
}

TEST_F(LogTest, TheCaptureKeepsTheNewestLinesAndCountsAllOfThem) {
    Log::setEchoToStderr(false);
    // Three times the capacity forces several drops, and the extra 7 keeps the total off an exact
    // multiple of it.
    const size_t total = 3 * Log::kCaptureLines + 7;
    for (size_t i = 0; i < total; ++i) {
        Log::debug("line " + std::to_string(i));
        // Checked after every write, since a capture that overshoots and is trimmed later would
        // pass a check made only at the end.
        ASSERT_LE(Log::captured().size(), Log::kCaptureLines);
    }
    // A drop removes a block of lines at once, so the final size is a range: at most kCaptureDrop
    // below the full capacity.
    EXPECT_GE(Log::captured().size(), Log::kCaptureLines - Log::kCaptureDrop);
    EXPECT_EQ(Log::written(), total);
    // The kept lines are the newest, in order, numbered from written() - size().
    const size_t first = Log::written() - Log::captured().size();
    for (size_t i = 0; i < Log::captured().size(); ++i) {
        ASSERT_EQ(Log::captured()[i].text, "line " + std::to_string(first + i));
    }
    // Clearing also sets the count of written lines back to zero, so the numbering from written()
    // - size() starts again at 0.
    Log::clearCapture();
    EXPECT_TRUE(Log::captured().empty());
    EXPECT_EQ(Log::written(), 0u);
}

TEST_F(LogTest, TheFileGetsEveryLineWithItsLevelTheEarlierOnesFirst) {
    Log::setEchoToStderr(false);
    // Written before any LogFile exists, so it can reach the file only through what the log has
    // already kept.
    Log::warning("before the file");
    {
        // The inner scope sets the file's lifetime: lines logged inside it are written, and the
        // one logged after the closing brace must not be.
        LogFile file(m_dir, "racer");
        ASSERT_TRUE(file.isOpen()) << file.failure();
        EXPECT_EQ(file.path(), m_dir / "racer.log");
        Log::debug("procent = 969");
        Log::info("ads: load x");
        Log::error("Create _PellixManager ...", LogKind::Routine);
    }
    Log::info("after the file");
    const std::string text = readAll(m_dir / "racer.log");
    // The leading space and the final newline tie each match to a level in its place and to the
    // whole message, without depending on what stands before the level.
    const size_t before = text.find(" warning: before the file\n");
    const size_t debug = text.find(" debug: procent = 969\n");
    EXPECT_NE(text.find("--- log opened "), std::string::npos);
    EXPECT_NE(before, std::string::npos);
    // Needed beside the order check below: npos is the largest size_t, so a missing debug line
    // would still compare as later.
    EXPECT_NE(debug, std::string::npos);
    EXPECT_LT(before, debug);
    EXPECT_NE(text.find(" info: ads: load x\n"), std::string::npos);
    EXPECT_NE(text.find(" error: Create _PellixManager ...\n"), std::string::npos);
    EXPECT_EQ(text.find("after the file"), std::string::npos);
    EXPECT_EQ(modeOf(m_dir / "racer.log"), 0600u);
}

TEST_F(LogTest, ALaterRunAppendsToTheFile) {
    Log::setEchoToStderr(false);
    for (const char* line : {"first run", "second run"}) {
        LogFile file(m_dir, "racer");
        Log::clearCapture();
        Log::info(line);
    }
    const std::string text = readAll(m_dir / "racer.log");
    // A missing first line fails here, since npos is less than nothing; a missing second line
    // would pass, which is why the next check exists.
    EXPECT_LT(text.find("first run"), text.find("second run"));
    EXPECT_NE(text.find("second run"), std::string::npos);
}

TEST_F(LogTest, AFileGrownPastItsLimitStartsAgainEmpty) {
    Log::setEchoToStderr(false);
    const fs::path path = m_dir / "racer.log";
    std::ofstream(path) << "old line\n";
    // Grows the file to one byte past the limit, the smallest size that must trigger the fresh
    // start, without writing that many bytes out.
    fs::resize_file(path, LogFile::kMaxBytes + 1);
    {
        LogFile file(m_dir, "racer");
        Log::info("new line");
    }
    // The new file holds little more than its opening line and one message, so a small size shows
    // the old content is gone.
    EXPECT_LT(fs::file_size(path), 1000u);
    EXPECT_NE(readAll(path).find("new line"), std::string::npos);
}

// A long run keeps its file within the bound, the newest lines in it, whole lines only.
TEST_F(LogTest, AFileThatReachesItsBoundWhileRunningKeepsItsNewestLines) {
    Log::setEchoToStderr(false);
    // The message texts alone come to more than 38,000 bytes, over nine times this bound, so the
    // file has to be cut repeatedly during the loop.
    constexpr long long kBound = 4096;
    const fs::path path = m_dir / "racer.log";
    {
        LogFile file(m_dir, "racer", kBound);
        for (int i = 0; i < 2000; ++i) {
            Log::info("line " + std::to_string(i) + " of the run");
            // The size on disk is read after every line, so the bound must hold at each moment of
            // the run and not just at the close.
            ASSERT_LE(static_cast<long long>(fs::file_size(path)), kBound) << i;
        }
        EXPECT_TRUE(file.isOpen()) << file.failure();
    }
    const std::string text = readAll(path);
    EXPECT_NE(text.find("line 1999 of the run\n"), std::string::npos);
    EXPECT_EQ(text.find("line 0 of the run"), std::string::npos);
    // The opening line is older than all the messages and goes with them at a cut; the line about
    // the cut takes its place at the top.
    EXPECT_EQ(text.find("--- log opened"), std::string::npos);
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // test for a prefix.
    ASSERT_EQ(text.rfind("--- log cut ", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("older lines dropped to keep it within 4096 bytes\n"), std::string::npos);
    // Skips the line about the cut. Each remaining line must still carry its level and the start
    // of its message, which a line cut at its front would have lost.
    std::istringstream lines(text.substr(text.find('\n') + 1));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.find(" info: line "), std::string::npos) << line;
    }
    EXPECT_EQ(Log::written(), 2000u) << "the capture sees every line";
}

TEST_F(LogTest, ARepeatingLineIsWrittenOnceAndCounted) {
    Log::setEchoToStderr(true);
    Log::setVerbose(true);
    const fs::path path = m_dir / "racer.log";
    {
        LogFile file(m_dir, "racer");
        for (int i = 0; i < 500; ++i) {
            Log::info("banner reloaded");
        }
        // Ends the run of 500: the first was written, so the count reported is 499, and it must
        // come before this warning.
        Log::warning("banner reloaded"); // another level is another line
        // One line is written in full, the next kRepeatReport are reported as soon as that count
        // is reached, and the 2 left over are reported when the file closes.
        for (unsigned long long i = 0; i < LogFile::kRepeatReport + 3; ++i) {
            Log::info("again");
        }
    }
    const std::string text = readAll(path);
    const auto count = [&](const std::string& part) { return occurrences(text, part); };
    EXPECT_EQ(count(" info: banner reloaded\n"), 1u);
    EXPECT_EQ(count(" warning: banner reloaded\n"), 1u);
    EXPECT_LT(text.find(" info: last message repeated 499 times\n"),
              text.find(" warning: banner reloaded\n"));
    EXPECT_EQ(count(" info: again\n"), 1u);
    EXPECT_EQ(count(" info: last message repeated " + std::to_string(LogFile::kRepeatReport) +
                    " times\n"),
              1u);
    EXPECT_EQ(count(" info: last message repeated 2 times\n"), 1u) << "counted at the end";
    // The terminal and the capture keep every line.
    EXPECT_EQ(Log::written(), 501u + LogFile::kRepeatReport + 3);
    // The pattern leaves out the level, so it matches the 500 infos and the one warning.
    EXPECT_EQ(occurrences(terminal(), "banner reloaded\n"), 501u);
}

TEST_F(LogTest, MissingFoldersAreMadePrivateAndAnExistingOneKeepsItsMode) {
    Log::setEchoToStderr(false);
    // Two levels are missing, so both the folder and its parent have to be made, each with mode
    // 0700.
    const fs::path nested = m_dir / "state" / "crystalroad";
    {
        LogFile file(nested, "racer");
        EXPECT_TRUE(file.isOpen()) << file.failure();
    }
    EXPECT_EQ(modeOf(m_dir / "state"), 0700u);
    EXPECT_EQ(modeOf(nested), 0700u);

    const fs::path shared = m_dir / "shared";
    fs::create_directory(shared);
    // Set explicitly because the mode given by create_directory depends on the process's umask.
    fs::permissions(shared, fs::perms(0755));
    {
        LogFile file(shared, "racer");
        EXPECT_TRUE(file.isOpen()) << file.failure();
    }
    EXPECT_EQ(modeOf(shared), 0755u);
}

TEST_F(LogTest, APathThatIsNoPlainFileIsOneWarningAndTheLogGoesOn) {
    // make puts the obstacle where the log file would go; why is text the warning must contain.
    // The FIFO has no reader, and a plain blocking open for writing would wait on it forever.
    struct Case {
        const char* name;
        void (*make)(const fs::path& path, const fs::path& dir);
        const char* why;
    } const cases[] = {
        {"symlink",
         [](const fs::path& path, const fs::path& dir) {
             // The target gets known content, so the check at the end can tell whether anything
             // was written through the link.
             std::ofstream(dir / "target") << "keep\n";
             fs::create_symlink(dir / "target", path);
         },
         "symbolic link"},
        {"fifo",
         [](const fs::path& path, const fs::path&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         ""},
        {"folder", [](const fs::path& path, const fs::path&) { fs::create_directory(path); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = m_dir / c.name;
        fs::create_directories(dir);
        const fs::path path = dir / "racer.log";
        c.make(path, dir);
        m_terminal.str("");
        Log::clearCapture();
        {
            LogFile file(dir, "racer");
            EXPECT_FALSE(file.isOpen());
            Log::error("still logged");
        }
        // Exactly one warning, from the failed opening; the error logged afterwards must not bring
        // a second.
        EXPECT_EQ(Log::count(LogLevel::Warning), 1u);
        EXPECT_TRUE(Log::contains("cannot be opened", LogLevel::Warning));
        EXPECT_NE(terminal().find("warning: log file " + path.string()), std::string::npos);
        // An empty why is found in any text, so this checks the reason only for the symbolic link.
        EXPECT_NE(terminal().find(c.why), std::string::npos) << terminal();
        EXPECT_NE(terminal().find("error: still logged"), std::string::npos);
    }
    EXPECT_EQ(readAll(m_dir / "symlink" / "target"), "keep\n");
}

TEST(LogFileFolderTest, TheStateFolderFollowsXdgStateHomeWhenItIsAbsolute) {
    const ScopedEnv home("HOME", "/home/player");
    {
        const ScopedEnv state("XDG_STATE_HOME", "/var/state");
        EXPECT_EQ(LogFile::defaultFolder("racer"), fs::path("/var/state/racer"));
    }
    // A relative path, an empty one and a null all fall back to .local/state under HOME. The cast
    // gives the three elements one type, without which the list could not be deduced.
    for (const char* ignored : {"relative/state", "", static_cast<const char*>(nullptr)}) {
        const ScopedEnv state("XDG_STATE_HOME", ignored);
        EXPECT_EQ(LogFile::defaultFolder("racer"), fs::path("/home/player/.local/state/racer"));
    }
}

} // namespace
