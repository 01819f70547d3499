#pragma once
// The crystalroad program as main runs it: the command line, then the game session (or
// the balancing report's campaigns), and the exit code of any of them.
#include <iosfwd>

namespace app {

class Program {
public:
    Program() = delete;

    // What becomes of the game's world after its run: freed (a caller that goes on, such
    // as a test), or left to the exit of a process that ends right after.
    enum class WorldEnd { freed, leftToExit };

    // Race lines and notices go to out; the log's terminal lines and problems to err.
    static int run(int argc, const char* const argv[], std::ostream& out, std::ostream& err,
                   WorldEnd worldEnd = WorldEnd::freed);
};

} // namespace app
