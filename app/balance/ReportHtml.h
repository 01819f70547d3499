#pragma once
// The balancing report as one self-contained HTML page: a summary, the charts (inline
// SVG), where players get stuck, when cars are bought, and the per-level table. A
// comparison page holds two configurations in every chart and table, after the
// differences between them that matter most. No scripts, no links to load, every text
// escaped; charts and wide tables fit the page's width (or scroll on a narrow screen).
#include "app/balance/BalanceReport.h"
#include "app/balance/ReportSide.h"

#include <iosfwd>

namespace app::balance {

class ReportHtml {
public:
    static void write(const BalanceReport& report, std::ostream& out);
    // Both sides must carry a name.
    static void compare(const ReportSide& first, const ReportSide& second, std::ostream& out);
};

} // namespace app::balance
