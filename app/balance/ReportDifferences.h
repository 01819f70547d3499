#pragma once
// The top of a comparison page: what changed between two configurations, most telling
// first: minutes and races per campaign and how many campaigns got through, the levels
// whose win rate moved most, and the cars bought earlier or later.
#include "app/balance/ReportSide.h"

#include <iosfwd>
#include <optional>
#include <vector>

namespace app::balance {

class ReportDifferences {
public:
    struct LevelMove {
        int level = 0;
        double first = 0, second = 0; // win rates over all races
    };
    // The levels both sides raced, the largest change of win rate first (ties: lower level).
    static std::vector<LevelMove> levelMoves(const BalanceReport& first,
                                             const BalanceReport& second);
    static void write(const ReportSide& first, const ReportSide& second, std::ostream& out);
};

} // namespace app::balance
