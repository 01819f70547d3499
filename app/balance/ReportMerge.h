#pragma once
// The balancing report made from the parts of a report played in shares (--merge PARTS...
// --report FILE.html): the parts must be of one report (the same plan and number of
// shares), every share there once and each part whole; then their records go, in index
// order, through the same tally and writers as one run's, so the files are the same bytes.
// Parts that do not make one report are refused, naming the file, before anything is written.
#include "app/Options.h"

#include <iosfwd>

namespace app::balance {

class ReportMerge {
public:
    // The process's exit code.
    static int run(const Options& options, std::ostream& out, std::ostream& err);
};

} // namespace app::balance
