/*
 * Steps a 64-bit state by a fixed odd constant and scrambles it into each number.
 */
#include "app/autopilot/AutopilotRandom.h"

namespace app::autopilot {

namespace {

uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

} // namespace

uint64_t AutopilotRandom::next() {
    m_state += kGolden;
    return mix(m_state);
}

bool AutopilotRandom::chance(double probability) {
    // 53 random bits as a number in [0, 1).
    const double draw = static_cast<double>(next() >> 11) * 0x1.0p-53;
    // The draw stays below 1, so the strict comparison passes each draw at 1 and none at 0.
    return draw < probability;
}

uint64_t AutopilotRandom::derive(uint64_t seed, uint64_t index) {
    // Equals output index + 1 of a generator whose state starts at seed, without stepping there.
    return mix(seed + kGolden * (index + 1));
}

} // namespace app::autopilot
