#include "engine/audio/AudioClip.h"

namespace engine {

size_t AudioClip::frameCount() const {
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
}

double AudioClip::length() const {
    return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
}

} // namespace engine
