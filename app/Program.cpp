/*
 * Parses the command line and takes one of four ways out: the exit code that parsing has already
 * decided, the tuning file written, a report, or a single game session. The first that applies
 * wins, so a request for the tuning file goes before a report.
 */
#include "app/Program.h"

#include "app/GameSession.h"
#include "app/Options.h"
#include "app/balance/ReportRun.h"
#include "app/tuning/TuningFile.h"

#include <variant>

namespace app {

int Program::run(int argc, const char* const argv[], std::ostream& out, std::ostream& err,
                 WorldEnd worldEnd) {
    auto parsed = Options::parse(argc, argv, out, err);
    if (const int* exitCode = std::get_if<int>(&parsed)) {
        return *exitCode;
    }
    const Options& options = std::get<Options>(parsed);
    if (options.tuningDefaults) {
        return tuning::TuningFile::save(*options.tuningDefaults,
                                        options.balance.value_or(C_Balance::f_Designed()), err)
                   ? 0
                   : 1;
    }
    if (options.report) { // the campaigns run in worker processes of their own
        return app::balance::ReportRun::run(options, out, err);
    }
    app::GameSession session(options, out, err);
    const int exitCode = session.run();
    // Must come while the session still exists: its destruction on return would otherwise take the
    // world with it.
    if (worldEnd == WorldEnd::leftToExit) {
        session.leaveWorldToExit();
    }
    return exitCode;
}

} // namespace app
