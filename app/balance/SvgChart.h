#pragma once
// A small chart drawn as inline SVG, for pages that must open without scripts or network:
// values over the levels as lines (a missing value breaks the line) or bars, with a grid,
// axis labels and a legend.
#include <string>
#include <vector>

namespace app::balance {

class SvgChart {
public:
    struct Series {
        std::string label;
        std::string colour;         // an SVG colour such as #1f77b4
        std::vector<double> values; // one per x from 1; NaN: no value
        bool bars = false;
    };

    SvgChart(std::string title, std::string yLabel, double yMax);
    void add(Series series);
    std::string svg() const;

    // The smallest of 1, 2, 5 times a power of ten that is at least the value.
    static double niceCeiling(double value);

private:
    double x(double index) const;
    double y(double value) const;
    void grid(std::string& out) const;
    void series(const Series& series, std::string& out) const;
    void legend(std::string& out) const;

    std::string m_title;
    std::string m_yLabel;
    double m_yMax;
    size_t m_count = 0; // values on the x axis
    std::vector<Series> m_series;
};

} // namespace app::balance
