/*
 * Mixes the presented voices into 16-bit output. present() leaves a snapshot of the voices under
 * the mutex; mix(), meant for the audio callback, takes it under the same mutex and updates one
 * cursor per voice id. Between snapshots the cursors advance by themselves, so the sound goes on
 * however often mix() runs per frame. Each output frame is the sum of all cursors, passed through
 * the limiter and then rounded.
 */
#include "engine/audio/SampleMixer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The clip's sample of one channel at a fractional frame, linearly between frames.
float sampleAt(const AudioClip& clip, const std::vector<int16_t>& samples, double frame,
               int channel) {
    // The caller must pass a frame below the clip's frame count. At the last frame both neighbours
    // are the same, so nothing past the end is read. Frame 2.25 between samples 100 and 200 gives
    // 125.
    const size_t frames = clip.frameCount();
    const auto first = static_cast<size_t>(frame);
    const size_t second = first + 1 < frames ? first + 1 : first;
    const auto fraction = static_cast<float>(frame - static_cast<double>(first));
    const auto channels = static_cast<size_t>(clip.channels);
    const float a = samples[first * channels + static_cast<size_t>(channel)];
    const float b = samples[second * channels + static_cast<size_t>(channel)];
    return a + (b - a) * fraction;
}

int16_t toSample(float value) {
    // Clamped before the cast, so a sum such as 40000 becomes 32767 instead of wrapping to a
    // negative sample.
    return static_cast<int16_t>(std::lround(std::clamp(value, -32768.0f, 32767.0f)));
}
} // namespace

SampleMixer::SampleMixer(int outputRate, int outputChannels, size_t maxVoices)
    : m_outputRate(std::max(outputRate, 1)), m_outputChannels(std::clamp(outputChannels, 1, 2)),
      m_maxVoices(maxVoices), m_limiter(m_outputRate) {
    // Room for the most voices is taken now, so that filling these lists later need not allocate.
    m_snapshot.reserve(maxVoices);
    m_cursors.reserve(maxVoices);
}

void SampleMixer::present(std::span<const AudioVoice> voices) {
    // A clip made on demand is made here, on the main thread, never in the audio callback.
    for (const AudioVoice& voice : voices) {
        if (voice.clip) {
            // Called only to force the render, and before the lock is taken, so a slow render
            // doesn't hold up mix().
            voice.clip->samples();
        }
    }
    const std::lock_guard lock(m_mutex);
    m_snapshot.assign(voices.begin(), voices.begin() + std::min(voices.size(), m_maxVoices));
    m_snapshotFresh = true;
}

void SampleMixer::mix(std::span<int16_t> out) {
    const std::lock_guard lock(m_mutex);
    takeSnapshot();
    const auto channels = static_cast<size_t>(m_outputChannels);
    // Only whole frames are written; a leftover sample at the end of `out` is untouched.
    for (size_t at = 0; at + channels <= out.size(); at += channels) {
        float frame[2] = {0, 0};
        for (Cursor& cursor : m_cursors) {
            addFrame(cursor, frame);
        }
        m_limiter.process(frame, m_outputChannels);
        for (size_t c = 0; c < channels; ++c) {
            out[at + c] = toSample(frame[c]);
        }
    }
}

void SampleMixer::takeSnapshot() {
    if (!m_snapshotFresh) {
        return;
    }
    m_snapshotFresh = false;
    // Cursors are marked, then swept: those that no voice in the snapshot claims are erased below.
    for (Cursor& cursor : m_cursors) {
        cursor.presented = false;
    }
    for (const AudioVoice& voice : m_snapshot) {
        follow(voice);
    }
    std::erase_if(m_cursors, [](const Cursor& c) { return !c.presented; });
}

void SampleMixer::follow(const AudioVoice& voice) {
    auto it = std::find_if(m_cursors.begin(), m_cursors.end(),
                           [&](const Cursor& c) { return c.id == voice.id; });
    if (it == m_cursors.end()) {
        // Stale cursors still count here, as they are erased after this. A voice turned away is
        // tried again with the next snapshot, from its position by then.
        if (!voice.clip || m_cursors.size() >= m_maxVoices) {
            return;
        }
        Cursor cursor;
        cursor.id = voice.id;
        cursor.clip = voice.clip;
        // Seconds to clip frames: 0.5 s at 44100 Hz is frame 22050. A known id skips this and
        // keeps its own place.
        cursor.frame = voice.position * voice.clip->sampleRate;
        it = m_cursors.insert(m_cursors.end(), std::move(cursor));
    }
    it->volume = voice.volume;
    it->loop = voice.loop;
    it->presented = true;
}

// Adds the cursor's current sample to one output frame and moves it on by one frame.
void SampleMixer::addFrame(Cursor& cursor, float* frame) {
    const AudioClip& clip = *cursor.clip;
    const auto frames = static_cast<double>(clip.frameCount());
    if (!cursor.done && cursor.frame >= frames) {
        // An empty clip can't wrap, so it is done at once even when looping.
        const bool wraps = cursor.loop && frames > 0;
        cursor.frame = wraps ? std::fmod(cursor.frame, frames) : cursor.frame;
        cursor.done = !wraps;
    }
    // A finished cursor stays until its voice is gone; if erased sooner, the next snapshot could
    // start the same id again.
    if (cursor.done) {
        return;
    }
    const std::vector<int16_t>& samples = clip.samples();
    const auto at = [&](int channel) { return sampleAt(clip, samples, cursor.frame, channel); };
    const bool stereoClip = clip.channels == 2;
    if (m_outputChannels == 2) {
        frame[0] += at(0) * cursor.volume;
        frame[1] += at(stereoClip ? 1 : 0) * cursor.volume;
    } else {
        // Averaged rather than summed, so a stereo clip is no louder than full scale in mono.
        const float mono = stereoClip ? (at(0) + at(1)) / 2 : at(0);
        frame[0] += mono * cursor.volume;
    }
    // The step converts the rate: a 22050 Hz clip moves half a frame per output frame at 44100 Hz,
    // which keeps its pitch.
    cursor.frame += static_cast<double>(clip.sampleRate) / m_outputRate;
}

} // namespace engine
