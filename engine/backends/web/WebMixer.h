#pragma once
// The page's mixer: the engine's SampleMixer, handed the voices only once the page is
// heard. A browser starts sound at the first touch or key; until its first call for
// samples nobody can hear the page, so no clip is made for it then. Meanwhile the clips
// made on demand are made ahead a part at a time, between frames and within a time budget
// (prepare()), those of the voices that sound first; a clip still unmade when it must be
// heard is made whole at that moment, so every sound is the same whenever it plays.
#include "engine/audio/Mixer.h"
#include "engine/audio/SampleMixer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace engine {
struct AudioClip;
}

namespace engine::web {

class WebMixer : public Mixer {
public:
    WebMixer(int outputRate, int outputChannels);

    void onEvent(const AudioEvent&) override {}
    void present(std::span<const AudioVoice> voices) override;
    // Fills `out` (interleaved frames); from the first call on, the page is heard.
    void mix(std::span<int16_t> out);

    // Clips to make ahead, after those of the voices.
    void makeAhead(const std::vector<std::shared_ptr<const AudioClip>>& clips);
    // Makes parts of the clips still to make until `milliseconds` have passed.
    void prepare(double milliseconds);

private:
    SampleMixer m_samples;
    bool m_heard = false;
    std::deque<std::shared_ptr<const AudioClip>> m_toMake;
};

} // namespace engine::web
