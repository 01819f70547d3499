#pragma once
// The mixer of a world no backend has given one: the sound goes nowhere and nothing is
// recorded.
#include "engine/audio/Mixer.h"

namespace engine {

class NullMixer : public Mixer {
public:
    void onEvent(const AudioEvent&) override {}
    void present(std::span<const AudioVoice>) override {}
};

} // namespace engine
