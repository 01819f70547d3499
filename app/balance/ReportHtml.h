#pragma once
// The balancing report as one self-contained HTML page: a summary, the difficulty curve
// and the economy as inline SVG charts, where players get stuck, when cars are bought,
// and the per-level table. No scripts, no links to load, every text escaped.
#include "app/balance/BalanceReport.h"

#include <iosfwd>

namespace app::balance {

class ReportHtml {
public:
    static void write(const BalanceReport& report, std::ostream& out);
};

} // namespace app::balance
