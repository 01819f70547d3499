#pragma once
// The one seeded random generator of the game. Integer ranges exclude the upper
// end, real ranges include both ends.
#include "engine/base/ProcessStatic.h"

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void seed(uint64_t seed);
    // Uniform in [min, max); returns min when the range is empty.
    static int range(int min, int max);
    // Uniform in [min, max], both ends included.
    static float range(float min, float max);
    // Uniform in [0, 1].
    static float value();

private:
    static std::mt19937_64& generator();

    static inline ProcessStatic<std::mt19937_64> s_generator{std::mt19937_64(20261222u)};
};

} // namespace engine
