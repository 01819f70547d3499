// crystalroad: the game in a window, or headless when there is no display.
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/balance/ReportRun.h"

#include <iostream>
#include <variant>

int main(int argc, char** argv) {
    auto parsed = Options::parse(argc, argv, std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&parsed)) {
        return *exitCode;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.report) {
        return app::balance::ReportRun::run(options, std::cout, std::cerr);
    }
    GameSession session(options, std::cout, std::cerr);
    return session.run();
}
