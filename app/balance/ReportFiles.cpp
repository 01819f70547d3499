/*
 * Writes a report as CSV or JSON by walking shared column tables: a column supplies a key, a
 * function that takes its value from a row, and a number of decimals. Both formats print those
 * values through text::fixed, so a figure has the same digits in either, and they differ only
 * where that text is empty.
 */
#include "app/balance/ReportFiles.h"

#include "app/balance/ReportColumns.h"
#include "app/balance/ReportText.h"

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace app::balance {

namespace {

template <class Row>
void csv(std::span<const Column<Row>> columns, const std::vector<Row>& rows, std::ostream& out) {
    for (size_t i = 0; i < columns.size(); ++i) {
        out << (i ? "," : "") << columns[i].key;
    }
    out << "\n";
    for (const Row& row : rows) {
        for (size_t i = 0; i < columns.size(); ++i) {
            // Where text::fixed gives an empty string the cell stays empty but its comma is still
            // written, so later cells keep their place under the header.
            out << (i ? "," : "") << text::fixed(columns[i].value(row), columns[i].decimals);
        }
        out << "\n";
    }
}

// JSON has no empty value, so a figure that text::fixed renders as nothing becomes null and the
// document stays parseable.
std::string jsonNumber(double value, int decimals) {
    const std::string number = text::fixed(value, decimals);
    return number.empty() ? "null" : number;
}

template <class Row>
void jsonRows(std::span<const Column<Row>> columns, const std::vector<Row>& rows,
              std::ostream& out) {
    out << "[";
    for (size_t r = 0; r < rows.size(); ++r) {
        out << (r ? ",\n    {" : "\n    {");
        for (size_t i = 0; i < columns.size(); ++i) {
            out << (i ? ", " : "") << text::json(columns[i].key) << ": "
                << jsonNumber(columns[i].value(rows[r]), columns[i].decimals);
        }
        out << "}";
    }
    // An empty list closes on the same line as "[]"; otherwise the bracket goes on its own line
    // after the last row.
    out << (rows.empty() ? "]" : "\n  ]");
}

} // namespace

void ReportFiles::levelsCsv(const BalanceReport& report, std::ostream& out) {
    csv(levelColumns(), report.levels, out);
}

void ReportFiles::carsCsv(const BalanceReport& report, std::ostream& out) {
    csv(carColumns(), report.cars, out);
}

void ReportFiles::json(const BalanceReport& report, std::ostream& out) {
    // No quotes are written around the profile here, so text::json has to supply them along with
    // the escaping.
    out << "{\n  \"profile\": " << text::json(report.profile) << ",\n  \"seed\": " << report.seed;
    // Without a tuning the key is left out altogether, so a reader of the JSON must treat it as
    // optional.
    if (!report.tuning.empty()) {
        out << ",\n  \"tuning\": " << text::json(report.tuning);
    }
    out << ",\n  \"runs\": " << report.runs << ",\n  \"finished\": " << report.finished
        << ",\n  \"gave_up\": " << report.gaveUp << ",\n  \"stalled\": " << report.stalled
        << ",\n  \"races_per_run\": " << jsonNumber(report.racesPerRun, 2)
        << ",\n  \"losses_per_run\": " << jsonNumber(report.lossesPerRun, 2)
        << ",\n  \"trainings_per_run\": " << jsonNumber(report.trainingsPerRun, 2)
        << ",\n  \"racing_minutes_per_run\": " << jsonNumber(report.racingMinutesPerRun, 2)
        << ",\n  \"levels\": ";
    jsonRows(levelColumns(), report.levels, out);
    out << ",\n  \"cars\": ";
    jsonRows(carColumns(), report.cars, out);
    out << "\n}\n";
}

} // namespace app::balance
