#pragma once
// A table of the report page from the shared column list: the columns meant for the page,
// and with more than one configuration a first column that names each row's, the rows of
// all configurations merged in the order of their first column (level by level, car by car);
// one configuration's rows stay in the order given.
#include "app/balance/ReportColumns.h"
#include "app/balance/ReportText.h"

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace app::balance {

class ReportTable {
public:
    template <class Row> struct Rows {
        std::string name; // the configuration's
        const std::vector<Row>* rows = nullptr;
    };

    // The number, or a dash for a missing one.
    static std::string cell(double value, int decimals) {
        const std::string number = text::fixed(value, decimals);
        return number.empty() ? "&#8211;" : number;
    }

    template <class Row>
    static void rows(std::span<const Column<Row>> columns, const std::vector<Rows<Row>>& sides,
                     std::ostream& out) {
        const bool named = sides.size() > 1;
        out << "<div class=\"wide\"><table>\n<tr>" << (named ? "<th>Configuration</th>" : "");
        for (const Column<Row>& column : columns) {
            out << (column.onPage ? "<th>" + text::html(column.title) + "</th>" : "");
        }
        out << "</tr>\n";
        std::vector<std::tuple<double, size_t, const Row*>> all;
        for (size_t side = 0; side < sides.size(); ++side) {
            for (const Row& row : *sides[side].rows) {
                all.emplace_back(columns[0].value(row), side, &row);
            }
        }
        if (named) {
            std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
                return std::tie(std::get<0>(a), std::get<1>(a)) <
                       std::tie(std::get<0>(b), std::get<1>(b));
            });
        }
        for (const auto& [key, side, row] : all) {
            out << "<tr>" << (named ? "<td>" + text::html(sides[side].name) + "</td>" : "");
            for (const Column<Row>& column : columns) {
                out << (column.onPage ? "<td>" + cell(column.value(*row), column.decimals) + "</td>"
                                      : "");
            }
            out << "</tr>\n";
        }
        out << "</table></div>\n";
    }
};

} // namespace app::balance
