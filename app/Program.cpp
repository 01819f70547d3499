#include "app/Program.h"

#include "app/GameSession.h"
#include "app/Options.h"

#include <variant>

int Program::run(int argc, const char* const argv[], std::ostream& out, std::ostream& err) {
    auto parsed = Options::parse(argc, argv, out, err);
    if (const int* exitCode = std::get_if<int>(&parsed)) {
        return *exitCode;
    }
    GameSession session(std::get<Options>(parsed), out, err);
    return session.run();
}
