#pragma once
// The game's sixteen one-shot and loop sounds, synthesized, in the order of the sound
// player's clip table: button clicks, the level screen's bubbling loop, the frame
// swoosh, the engine sounds, the side-change swoosh, the crystal chime, the diamond
// sparkle, the crash, the finish fanfare, the star ding and the two lose sounds.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace content {

class SoundEffects {
public:
    SoundEffects() = delete;

    static constexpr int kCount = 16;

    // The clip of an index of the sound player's table; null outside 0..15.
    static std::shared_ptr<const engine::AudioClip> make(int index, std::string name);
};

} // namespace content
