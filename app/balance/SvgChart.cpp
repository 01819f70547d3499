#include "app/balance/SvgChart.h"

#include "app/balance/ReportText.h"

#include <algorithm>
#include <cmath>

namespace app::balance {

namespace {

constexpr double kWidth = 760, kHeight = 280;
constexpr double kLeft = 60, kRight = 16, kTop = 40, kBottom = 44;
constexpr int kGridLines = 5;

std::string num(double value) {
    return text::fixed(value, 1);
}

std::string label(double value) {
    return text::fixed(value, value == std::floor(value) ? 0 : 1);
}

} // namespace

SvgChart::SvgChart(std::string title, std::string yLabel, double yMax)
    : m_title(std::move(title)), m_yLabel(std::move(yLabel)), m_yMax(niceCeiling(yMax)) {}

void SvgChart::add(Series series) {
    m_count = std::max(m_count, series.values.size());
    m_series.push_back(std::move(series));
}

double SvgChart::niceCeiling(double value) {
    if (!(value > 0)) {
        return 1;
    }
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= value * (1 - 1e-9)) {
            return step * power;
        }
    }
    return 10 * power;
}

double SvgChart::x(double index) const {
    const double width = kWidth - kLeft - kRight;
    const double slots = static_cast<double>(std::max<size_t>(m_count, 1));
    return kLeft + width * (index + 0.5) / slots;
}

double SvgChart::y(double value) const {
    const double height = kHeight - kTop - kBottom;
    return kTop + height * (1 - std::clamp(value / m_yMax, 0.0, 1.0));
}

void SvgChart::grid(std::string& out) const {
    for (int i = 0; i <= kGridLines; ++i) {
        const double value = m_yMax * i / kGridLines;
        out += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(y(value)) + "\" x2=\"" +
               num(kWidth - kRight) + "\" y2=\"" + num(y(value)) +
               "\" stroke=\"#ddd\"/>\n<text x=\"" + num(kLeft - 6) + "\" y=\"" + num(y(value) + 4) +
               "\" text-anchor=\"end\">" + label(value) + "</text>\n";
    }
    const size_t every = m_count > 30 ? 10 : 5;
    for (size_t i = 0; i < m_count; ++i) {
        if ((i + 1) % every == 0 || i == 0) {
            out += "<text x=\"" + num(x(static_cast<double>(i))) + "\" y=\"" +
                   num(kHeight - kBottom + 16) + "\" text-anchor=\"middle\">" +
                   std::to_string(i + 1) + "</text>\n";
        }
    }
    out += "<text x=\"" + num((kLeft + kWidth - kRight) / 2) + "\" y=\"" + num(kHeight - 8) +
           "\" text-anchor=\"middle\">Level</text>\n<text x=\"14\" y=\"" +
           num((kTop + kHeight - kBottom) / 2) +
           "\" text-anchor=\"middle\" transform=\"rotate(-90 14 " +
           num((kTop + kHeight - kBottom) / 2) + ")\">" + text::html(m_yLabel) + "</text>\n";
}

void SvgChart::series(const Series& series, std::string& out) const {
    const std::string colour = text::html(series.colour);
    const double slot =
        (kWidth - kLeft - kRight) / static_cast<double>(std::max<size_t>(m_count, 1));
    std::string line;
    auto flush = [&] {
        if (!line.empty()) {
            out += "<polyline fill=\"none\" stroke=\"" + colour +
                   "\" stroke-width=\"2\" points=\"" + line + "\"/>\n";
            line.clear();
        }
    };
    for (size_t i = 0; i < series.values.size(); ++i) {
        const double value = series.values[i];
        if (std::isnan(value)) {
            flush();
        } else if (series.bars) {
            out += "<rect x=\"" + num(x(static_cast<double>(i)) - slot * 0.35) + "\" y=\"" +
                   num(y(value)) + "\" width=\"" + num(slot * 0.7) + "\" height=\"" +
                   num(y(0) - y(value)) + "\" fill=\"" + colour + "\" fill-opacity=\"0.6\"/>\n";
        } else {
            line +=
                (line.empty() ? "" : " ") + num(x(static_cast<double>(i))) + "," + num(y(value));
        }
    }
    flush();
}

void SvgChart::legend(std::string& out) const {
    double at = kLeft;
    for (const Series& series : m_series) {
        out += "<rect x=\"" + num(at) + "\" y=\"22\" width=\"12\" height=\"12\" fill=\"" +
               text::html(series.colour) + "\"/>\n<text x=\"" + num(at + 16) + "\" y=\"32\">" +
               text::html(series.label) + "</text>\n";
        at += 24 + 7.0 * static_cast<double>(series.label.size());
    }
}

std::string SvgChart::svg() const {
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + num(kWidth) + " " +
        num(kHeight) + "\" width=\"" + num(kWidth) + "\" height=\"" + num(kHeight) +
        "\" role=\"img\" font-family=\"sans-serif\" font-size=\"11\">\n<title>" +
        text::html(m_title) + "</title>\n<text x=\"" + num(kLeft) +
        "\" y=\"14\" font-size=\"13\" font-weight=\"bold\">" + text::html(m_title) + "</text>\n";
    grid(out);
    for (const Series& one : m_series) {
        series(one, out);
    }
    legend(out);
    return out + "</svg>\n";
}

} // namespace app::balance
