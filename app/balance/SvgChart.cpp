/*
 * Draws a chart of bars, lines and bands as one SVG string. The series are added first, and the
 * longest one sets how many places the x axis has; svg() then draws the layers one over another.
 * All layers place themselves through slot(), x() and y(), so they line up. The plot's top depends
 * on how many rows the legend needs, so each added series can shift the whole vertical scale, and
 * nothing is drawn until svg() is called.
 */
#include "app/balance/SvgChart.h"

#include "app/balance/ReportText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app::balance {

namespace {

// Units of the viewBox, not pixels: the picture is scaled to the width of the page.
constexpr double kWidth = 1000, kHeight = 300;
constexpr double kLeft = 60, kRight = 16, kBottom = 44;
constexpr double kTitleHeight = 24, kLegendRow = 16;
constexpr double kZeroLift = 8; // the zero line sits this far above the axis
constexpr double kMinBar = 2;   // a bar of zero still shows as a sliver on the zero line
constexpr int kGridLines = 5;

std::string num(double value) {
    return text::fixed(value, 1);
}

// Whole values lose their decimals: 20 gives "20", while 2.5 stays "2.5".
std::string label(double value) {
    return text::fixed(value, value == std::floor(value) ? 0 : 1);
}

// Where each legend entry starts: its x and its row, wrapping at the chart's width.
std::vector<std::pair<double, int>> legendPlaces(const std::vector<SvgChart::Series>& series) {
    std::vector<std::pair<double, int>> places;
    double at = kLeft;
    int row = 0;
    for (const SvgChart::Series& one : series) {
        // An estimate, as the text's real width is unknown here: 34 for the swatch and gaps and
        // 6.8 for each byte of the label, so 20 letters take 170.
        const double width = 34 + 6.8 * static_cast<double>(one.label.size());
        // The first test keeps a label wider than the chart on its row when it is the first there;
        // wrapping it would only leave an empty row.
        if (at > kLeft && at + width > kWidth - kRight) {
            at = kLeft;
            ++row;
        }
        places.emplace_back(at, row);
        at += width;
    }
    return places;
}

// The colour goes into the attribute as it is, so callers pass it through text::html first.
std::string lineAttributes(const std::string& colour, SvgChart::Style style) {
    return "fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" +
           (style == SvgChart::Style::Dashed ? "1.5\" stroke-dasharray=\"5 3\"" : "2\"");
}

} // namespace

// niceCeiling() returns a number above zero even for a zero, negative or NaN maximum, which y()
// relies on when it divides by m_yMax.
SvgChart::SvgChart(std::string title, std::string yLabel, double yMax, std::string xLabel)
    : m_title(std::move(title)), m_yLabel(std::move(yLabel)), m_xLabel(std::move(xLabel)),
      m_yMax(niceCeiling(yMax)) {}

void SvgChart::add(Series series) {
    // The size is read before the series is moved from.
    m_count = std::max(m_count, series.values.size());
    m_series.push_back(std::move(series));
}

double SvgChart::niceCeiling(double value) {
    // Written as a negation so that NaN is caught too; log10 below needs a value above zero.
    if (!(value > 0)) {
        return 1;
    }
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        // For 37 the power is 10, and 50 is the first step that reaches it. The small tolerance
        // keeps a value that rounding left just above a step from jumping to the next one.
        if (step * power >= value * (1 - 1e-9)) {
            return step * power;
        }
    }
    return 10 * power;
}

// Room for the title, the legend's rows and a gap of 10: 50 with one row, 66 with two. The last
// place has the highest row, since rows only grow.
double SvgChart::top() const {
    const auto places = legendPlaces(m_series);
    const int rows = places.empty() ? 0 : places.back().second + 1;
    return kTitleHeight + kLegendRow * rows + 10;
}

double SvgChart::slot() const {
    // The plot is 924 wide, so 60 places get 15.4 each. An empty chart counts as one place, to
    // avoid dividing by zero.
    return (kWidth - kLeft - kRight) / static_cast<double>(std::max<size_t>(m_count, 1));
}

double SvgChart::x(double index) const {
    // The half puts a value in the middle of its slot: with slots of 15.4, index 0 lies at 67.7.
    return kLeft + slot() * (index + 0.5);
}

double SvgChart::y(double value) const {
    const double zero = kHeight - kBottom - kZeroLift;
    // SVG's y grows downwards, so larger values are subtracted from the zero line at 248. With the
    // top at 50, half of m_yMax lies at 149. Values outside 0 to m_yMax are drawn at the nearer
    // edge.
    return zero - (zero - top()) * std::clamp(value / m_yMax, 0.0, 1.0);
}

void SvgChart::grid(std::string& out) const {
    for (int i = 0; i <= kGridLines; ++i) {
        const double value = m_yMax * i / kGridLines;
        // The stroke strings leave their last quote open for the text that follows; the zero line
        // uses this to slip in a stroke width of its own.
        out += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(y(value)) + "\" x2=\"" +
               num(kWidth - kRight) + "\" y2=\"" + num(y(value)) + "\" stroke=\"" +
               (i == 0 ? "#777\" stroke-width=\"1.2" : "#ddd") + "\"/>\n<text x=\"" +
               num(kLeft - 6) + "\" y=\"" + num(y(value) + 4) + "\" text-anchor=\"end\">" +
               label(value) + "</text>\n";
    }
    out += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(kHeight - kBottom) + "\" x2=\"" +
           num(kWidth - kRight) + "\" y2=\"" + num(kHeight - kBottom) + "\" stroke=\"#222\"/>\n";
    // Thins the labels so that they do not run together: with 60 places 1, 10, 20 and so on up to
    // 60 are shown, with 20 places 1, 5, 10, 15 and 20. Labels count from 1, indices from 0.
    const size_t every = m_count > 30 ? 10 : (m_count > 12 ? 5 : 1);
    for (size_t i = 0; i < m_count; ++i) {
        if ((i + 1) % every == 0 || i == 0) {
            out += "<text x=\"" + num(x(static_cast<double>(i))) + "\" y=\"" +
                   num(kHeight - kBottom + 16) + "\" text-anchor=\"middle\">" +
                   std::to_string(i + 1) + "</text>\n";
        }
    }
    // The label is turned about its own anchor point, so it stays centred on the plot's height.
    const double middle = (top() + kHeight - kBottom) / 2;
    out += "<text x=\"" + num((kLeft + kWidth - kRight) / 2) + "\" y=\"" + num(kHeight - 8) +
           "\" text-anchor=\"middle\">" + text::html(m_xLabel) + "</text>\n<text x=\"14\" y=\"" +
           num(middle) + "\" text-anchor=\"middle\" transform=\"rotate(-90 14 " + num(middle) +
           ")\">" + text::html(m_yLabel) + "</text>\n";
}

// One translucent step per x, so a lone value and a broken run show as well as long ones.
void SvgChart::band(const Series& series, std::string& out) const {
    // A series without a band has empty bounds and draws nothing here.
    const size_t count = std::min(series.low.size(), series.high.size());
    const double width = slot() * 0.9;
    for (size_t i = 0; i < count; ++i) {
        if (std::isnan(series.low[i]) || std::isnan(series.high[i])) {
            continue;
        }
        const double high = y(series.high[i]);
        // The step reaches one unit past both bounds, so equal bounds still show as a strip two
        // units high.
        out += "<rect x=\"" + num(x(static_cast<double>(i)) - width / 2) + "\" y=\"" +
               num(high - 1) + "\" width=\"" + num(width) + "\" height=\"" +
               num(y(series.low[i]) - high + 2) + "\" fill=\"" + text::html(series.colour) +
               "\" fill-opacity=\"0.18\"/>\n";
    }
}

void SvgChart::bars(const Series& series, std::string& out) const {
    const double slots = std::max(series.slots, 1);
    // The bars of one place share 80% of its slot. With slots of 15.4 and two bars each is 6.16
    // wide, the first ending at the centre and the second starting there.
    const double width = slot() * 0.8 / slots;
    for (size_t i = 0; i < series.values.size(); ++i) {
        // The base is where a bar starts, for stacking one series on another; places past the end
        // of the bases start at zero.
        const double base = i < series.base.size() ? series.base[i] : 0;
        if (std::isnan(series.values[i]) || std::isnan(base)) {
            continue;
        }
        const double left = x(static_cast<double>(i)) - slot() * 0.4 + width * series.slot;
        const double bottom = y(base);
        // Only a bar standing on zero gets the minimum height. A stacked one may shrink to
        // nothing, as a sliver there would add height to the stack.
        const double height = std::max(bottom - y(base + series.values[i]), base ? 0 : kMinBar);
        out += "<rect x=\"" + num(left) + "\" y=\"" + num(bottom - height) + "\" width=\"" +
               num(width) + "\" height=\"" + num(height) + "\" fill=\"" +
               text::html(series.colour) + "\" fill-opacity=\"0.75\"/>\n";
    }
}

void SvgChart::line(const Series& series, std::string& out) const {
    const std::string attributes = lineAttributes(text::html(series.colour), series.style);
    std::string points;
    // Ends the current run of points. Points are joined by spaces, so text without a space is a
    // single point, which a polyline would not show.
    auto flush = [&] {
        if (points.find(' ') != std::string::npos) {
            out += "<polyline " + attributes + " points=\"" + points + "\"/>\n";
        } else if (!points.empty()) { // a lone value: a dot
            const size_t comma = points.find(',');
            out += "<circle cx=\"" + points.substr(0, comma) + "\" cy=\"" +
                   points.substr(comma + 1) + "\" r=\"2.5\" fill=\"" + text::html(series.colour) +
                   "\"/>\n";
        }
        points.clear();
    };
    for (size_t i = 0; i < series.values.size(); ++i) {
        if (std::isnan(series.values[i])) {
            // A missing value breaks the line instead of being bridged.
            flush();
        } else {
            points += (points.empty() ? "" : " ") + num(x(static_cast<double>(i))) + "," +
                      num(y(series.values[i]));
        }
    }
    // The last run has no missing value after it to end it.
    flush();
}

void SvgChart::legend(std::string& out) const {
    // The same places that top() counts rows from, one for each series in the same order, so the
    // legend fits the room left for it.
    const auto places = legendPlaces(m_series);
    for (size_t i = 0; i < m_series.size(); ++i) {
        const Series& series = m_series[i];
        const std::string colour = text::html(series.colour);
        const double at = places[i].first;
        const double middle = kTitleHeight + kLegendRow * places[i].second + 4;
        // The band's swatch comes first and the line or bar swatch is drawn over it, as in the
        // plot. The bar's 12 units start at 5 to sit centred in the 22.
        if (!series.low.empty()) {
            out += "<rect x=\"" + num(at) + "\" y=\"" + num(middle - 6) +
                   "\" width=\"22\" height=\"12\" fill=\"" + colour +
                   "\" fill-opacity=\"0.18\"/>\n";
        }
        if (series.style == Style::Bars) {
            out += "<rect x=\"" + num(at + 5) + "\" y=\"" + num(middle - 6) +
                   "\" width=\"12\" height=\"12\" fill=\"" + colour +
                   "\" fill-opacity=\"0.75\"/>\n";
        } else {
            out += "<line x1=\"" + num(at) + "\" y1=\"" + num(middle) + "\" x2=\"" + num(at + 22) +
                   "\" y2=\"" + num(middle) + "\" " + lineAttributes(colour, series.style) + "/>\n";
        }
        out += "<text x=\"" + num(at + 27) + "\" y=\"" + num(middle + 4) + "\">" +
               text::html(series.label) + "</text>\n";
    }
}

std::string SvgChart::svg() const {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + num(kWidth) +
                      " " + num(kHeight) +
                      "\" width=\"100%\" role=\"img\" font-family=\"sans-serif\" "
                      "font-size=\"12\">\n<title>" +
                      text::html(m_title) + "</title>\n<text x=\"" + num(kLeft) +
                      "\" y=\"14\" font-size=\"13\" font-weight=\"bold\">" + text::html(m_title) +
                      "</text>\n";
    grid(out);
    // Later elements cover earlier ones in SVG, so the bands of all series go first, then the
    // bars, then the lines. Drawing series by series would let one's bars hide another's line.
    for (const Series& one : m_series) {
        band(one, out);
    }
    for (const Series& one : m_series) {
        if (one.style == Style::Bars) {
            bars(one, out);
        }
    }
    for (const Series& one : m_series) {
        if (one.style != Style::Bars) {
            line(one, out);
        }
    }
    legend(out);
    return out + "</svg>\n";
}

} // namespace app::balance
