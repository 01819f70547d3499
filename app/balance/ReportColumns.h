#pragma once
// The columns of the report's per-level and per-car tables: one list that the HTML, CSV
// and JSON writers all walk, so the three files always carry the same numbers.
#include "app/balance/BalanceReport.h"

#include <span>

namespace app::balance {

template <class Row> struct Column {
    const char* key;   // CSV header and JSON field
    const char* title; // HTML header
    double (*value)(const Row&);
    int decimals;
    bool onPage = true; // also in the page's table, not only in the CSV and JSON
};

std::span<const Column<LevelStats>> levelColumns();
std::span<const Column<CarStats>> carColumns();

} // namespace app::balance
