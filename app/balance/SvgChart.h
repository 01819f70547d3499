#pragma once
// A small chart drawn as inline SVG, for pages that must open without scripts or network:
// values over the levels (or cars) as lines (a missing value breaks the line), dashed
// lines, bars (side by side and stacked) and bands between two values, with a grid, a
// zero line drawn apart from the axis, axis labels and a legend. It scales to the width
// of the page.
#include <string>
#include <vector>

namespace app::balance {

class SvgChart {
public:
    enum class Style { Line, Dashed, Bars };
    struct Series {
        std::string label;
        std::string colour;         // an SVG colour such as #1f77b4
        std::vector<double> values; // one per x from 1; NaN: no value
        Style style = Style::Line;
        // A band from low to high behind the values, when given (one per x, NaN: none).
        std::vector<double> low{}, high{};
        std::vector<double> base{}; // bars: where each bar starts (stacked bars); empty: 0
        int slot = 0, slots = 1;    // bars: which of `slots` bars side by side at each x
    };

    SvgChart(std::string title, std::string yLabel, double yMax, std::string xLabel = "Level");
    void add(Series series);
    std::string svg() const;

    // The smallest of 1, 2, 5 times a power of ten that is at least the value.
    static double niceCeiling(double value);

private:
    double x(double index) const;
    double y(double value) const;
    double slot() const;
    double top() const;
    void grid(std::string& out) const;
    void band(const Series& series, std::string& out) const;
    void bars(const Series& series, std::string& out) const;
    void line(const Series& series, std::string& out) const;
    void legend(std::string& out) const;

    std::string m_title;
    std::string m_yLabel;
    std::string m_xLabel;
    double m_yMax;
    size_t m_count = 0; // values on the x axis
    std::vector<Series> m_series;
};

} // namespace app::balance
