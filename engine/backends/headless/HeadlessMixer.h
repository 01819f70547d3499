#pragma once
// The mixer of headless runs: outputs nothing and records the sound events, so that
// tests can check what played, when and how loud (the voices themselves are on
// AudioSystem). The record holds the most recent events (see AudioEventLog).
#include "engine/audio/AudioEventLog.h"
#include "engine/audio/Mixer.h"

namespace engine::headless {

class HeadlessMixer : public Mixer {
public:
    void onEvent(const AudioEvent& cue) override { m_events.record(cue); }
    void present(std::span<const AudioVoice>) override {}
    const AudioEventLog* events() const override { return &m_events; }
    void clearEvents() override { m_events.clear(); }

private:
    AudioEventLog m_events;
};

} // namespace engine::headless
