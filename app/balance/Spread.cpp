/*
 * Sorts a figure's values once, then reads three percentiles from them.
 */
#include "app/balance/Spread.h"

#include <algorithm>
#include <cmath>

namespace app::balance {

Spread Spread::of(std::vector<float>& values) {
    std::sort(values.begin(), values.end());
    return {percentile(values, 0.1), percentile(values, 0.5), percentile(values, 0.9)};
}

double Spread::percentile(const std::vector<float>& sorted, double share) {
    if (sorted.empty()) {
        return kMissing;
    }
    // For 10, 20, 30, 40 and a share of 0.5 the rank is 1.5, halfway from 20 to 30: 25.
    const double rank = share * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(rank));
    // At share 1 there is no value above the last.
    const size_t above = std::min(below + 1, sorted.size() - 1);
    const double low = sorted[below];
    return low + (rank - static_cast<double>(below)) * (sorted[above] - low);
}

} // namespace app::balance
