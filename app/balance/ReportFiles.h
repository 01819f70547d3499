#pragma once
// The report's machine-readable files: the per-level and per-car tables as CSV, and the
// whole report as one JSON document.
#include "app/balance/BalanceReport.h"

#include <iosfwd>

namespace app::balance {

class ReportFiles {
public:
    static void levelsCsv(const BalanceReport& report, std::ostream& out);
    static void carsCsv(const BalanceReport& report, std::ostream& out);
    static void json(const BalanceReport& report, std::ostream& out);
};

} // namespace app::balance
