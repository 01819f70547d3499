// Games started at the same moment on one data folder: one of them runs, and every one
// that is refused names the process that holds the folder's lock at that moment, never
// the one an earlier game left in the lock file.
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;

constexpr int kRounds = 20;
constexpr size_t kGamesAtOnce = 3;

struct Game {
    pid_t pid = 0;
    fs::path output;
    int exitCode = -1;
};

// Starts the game with its output going to the file once `go` can be read, so that the
// games of a round start at the same moment.
Game start(const fs::path& data, const fs::path& output, const int go[2]) {
    Game game;
    game.output = output;
    game.pid = ::fork();
    if (game.pid == 0) {
        ::close(go[1]);
        char byte = 0;
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0 || ::dup2(fd, STDERR_FILENO) < 0 ||
            ::read(go[0], &byte, 1) != 0) {
            _exit(99);
        }
        ::execl(CR_GAME_EXECUTABLE, CR_GAME_EXECUTABLE, "--headless", "--frames", "300",
                "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(98);
    }
    return game;
}

// The process a refused game names, or -1 when it names none.
long namedHolder(const std::string& output) {
    const std::string mark = "is in use by another game (process ";
    const size_t at = output.find(mark);
    return at == std::string::npos ? -1 : std::stol(output.substr(at + mark.size()));
}

TEST(SimultaneousStartTest, ARefusedGameNamesTheGameThatHoldsTheFolder) {
    char pattern[] = "/tmp/cr-together-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const fs::path data = root / "data";
    int refusals = 0;
    for (int round = 0; round < kRounds; ++round) {
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::array<Game, kGamesAtOnce> games;
        for (size_t i = 0; i < games.size(); ++i) {
            games[i] = start(data, root / ("out" + std::to_string(i)), go);
        }
        ::close(go[0]);
        ::close(go[1]); // the end of the pipe starts them all
        std::set<long> winners;
        for (Game& game : games) {
            int status = 0;
            ::waitpid(game.pid, &status, 0);
            game.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (game.exitCode == 0) {
                winners.insert(game.pid);
            }
        }
        ASSERT_FALSE(winners.empty()) << "round " << round;
        for (const Game& game : games) {
            if (game.exitCode == 0) {
                continue;
            }
            const std::string output = readBytes(game.output);
            const long named = namedHolder(output);
            ++refusals;
            if (named != -1) {
                EXPECT_TRUE(winners.count(named)) << "round " << round << ": " << output;
            } else {
                EXPECT_NE(output.find("which process holds it cannot be told"), std::string::npos)
                    << "round " << round << ": " << output;
            }
        }
    }
    fs::remove_all(root);
    EXPECT_GT(refusals, 0) << "no game was ever refused";
}

} // namespace
