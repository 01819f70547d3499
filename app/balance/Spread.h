#pragma once
// How one figure spreads over the campaigns: its 10th percentile, median and 90th
// percentile, interpolated between the two nearest ranks (as a spreadsheet's PERCENTILE
// does). NaN when no campaign has the figure.
#include <limits>
#include <vector>

namespace app::balance {

struct Spread {
    static constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
    double p10 = kMissing;
    double median = kMissing;
    double p90 = kMissing;

    // Sorts the values in place.
    static Spread of(std::vector<float>& values);
    // The share-th percentile (0 to 1) of values sorted in ascending order.
    static double percentile(const std::vector<float>& sorted, double share);
};

} // namespace app::balance
