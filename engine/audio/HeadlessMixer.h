#pragma once
// The mixer of headless runs: outputs nothing and records every event, so that tests
// can check what played, when and how loud (the voices themselves are on AudioSystem).
#include "engine/audio/Mixer.h"

#include <vector>

namespace engine {

class HeadlessMixer : public Mixer {
public:
    void onEvent(const AudioEvent& event) override { m_events.push_back(event); }
    void present(std::span<const AudioVoice>) override {}

    const std::vector<AudioEvent>& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }

private:
    std::vector<AudioEvent> m_events;
};

} // namespace engine
