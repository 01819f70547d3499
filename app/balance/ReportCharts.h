#pragma once
// The charts of a balancing report page, each holding every configuration on the page:
// how far the campaigns got, the difficulty curve with its spread over the campaigns, the
// best stars, crashes and campaigns given up, the economy per colour, what a won race
// pays, and the time between two car purchases.
#include "app/balance/ReportSide.h"

#include <iosfwd>
#include <span>

namespace app::balance {

class ReportCharts {
public:
    static void write(std::span<const ReportSide> sides, std::ostream& out);
};

} // namespace app::balance
