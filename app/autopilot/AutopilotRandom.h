#pragma once
// The autopilot's own random numbers (splitmix64), seeded from the run's seed, so that a
// simulated player's mistakes repeat with the seed and never draw from the game's
// generator.
#include <cstdint>

namespace app::autopilot {

class AutopilotRandom {
public:
    explicit AutopilotRandom(uint64_t seed) : m_state(seed ^ kStream) {}

    uint64_t next();
    // True with the given chance (0 never, 1 always).
    bool chance(double probability);

    // A seed for run `index` of a series started from `seed`.
    static uint64_t derive(uint64_t seed, uint64_t index);

private:
    // Keeps this stream apart from anything else seeded with the same number.
    static constexpr uint64_t kStream = 0x5DEECE66DA3B1F27ull;
    uint64_t m_state;
};

} // namespace app::autopilot
