#pragma once
// The game's four music loops: the garage menu theme and three race tracks. Each is a
// whole number of bars with a bass line, chords, a melody and drums, and every note ends
// inside the loop, so the end joins the start without a click.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace content {

class Music {
public:
    Music() = delete;

    static constexpr int kCount = 4;

    // Track 0 menu, 1 to 3 the race tracks; null outside 0..3.
    static std::shared_ptr<const engine::AudioClip> make(int index, std::string name);
};

} // namespace content
