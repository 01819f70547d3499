#include "engine/base/Random.h"

namespace engine {

std::mt19937_64& Random::generator() {
    return s_generator;
}

void Random::seed(uint64_t seed) {
    generator().seed(seed);
}

int Random::range(int min, int max) {
    if (max <= min) {
        return min;
    }
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(generator());
}

float Random::range(float min, float max) {
    // Draw on a closed grid so that both ends can come out.
    constexpr uint64_t steps = 1u << 24;
    const uint64_t k = generator()() % (steps + 1);
    return min + (max - min) * static_cast<float>(static_cast<double>(k) / steps);
}

float Random::value() {
    return range(0.0f, 1.0f);
}

} // namespace engine
