/*
 * Turns notes into 16-bit samples in three stages: notes are mixed into a float buffer, the
 * loudest value gives one gain for the whole buffer, and the scaled result is rounded with its
 * edges faded. A direct caller uses add() and then toSamples(). A clip goes through Making, which
 * queues the notes first and then runs the same stages in small steps. Noise notes share one
 * generator, so the order of mixing is part of the result.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace content {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kSineTableSize = 1024;
constexpr float kEdgeFadeSeconds = 0.004f;
constexpr size_t kEnvelopeBlock = 16;

// Rounds down, and a negative time counts as none: 0.35 seconds is 7717 samples.
size_t frameCount(float seconds) {
    return static_cast<size_t>(std::max(0.0f, seconds) * Synth::kSampleRate);
}

// The extra last entry lets tableSine() read index + 1 without wrapping. The table is built once,
// on first use.
const std::array<float, kSineTableSize + 1>& sineTable() {
    static const std::array<float, kSineTableSize + 1> table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i) {
            t[static_cast<size_t>(i)] =
                static_cast<float>(std::sin(kTwoPi * i / static_cast<double>(kSineTableSize)));
        }
        return t;
    }();
    return table;
}

// Phase in cycles, 0 <= phase < 1.
float tableSine(float phase) {
    const float position = phase * kSineTableSize;
    // Should rounding bring the phase to 1.0, the position is 1024: the index stays at 1023 and
    // the fraction becomes 1, which gives the last entry instead of reading past it.
    const auto index = std::min(static_cast<size_t>(position), size_t{kSineTableSize - 1});
    const float fraction = position - static_cast<float>(index);
    const auto& table = sineTable();
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Advances a phase in cycles, keeping it in 0..1.
void advance(float& phase, float step) {
    phase += step;
    if (phase >= 1.0f || phase < 0.0f) {
        phase -= std::floor(phase);
    }
}

// An envelope laid out in samples, read with multiplications only.
class EnvelopeRamp {
public:
    EnvelopeRamp(const Synth::Envelope& e, size_t count)
        : m_attack(frameCount(e.attack)), m_decayEnd(m_attack + frameCount(e.decay)),
          m_release(std::min(frameCount(e.release), count)), m_releaseStart(count - m_release),
          m_count(count), m_sustain(e.sustain), m_perAttack(inverse(m_attack)),
          m_perDecay(inverse(m_decayEnd - m_attack)), m_perRelease(inverse(m_release)) {}

    // The release multiplies whatever stage is running, so it may begin during the attack or
    // decay. At i equal to the count the level is 0, which render() relies on when it looks ahead
    // to the note's end.
    float at(size_t i) const {
        float level;
        if (i < m_attack) {
            level = static_cast<float>(i) * m_perAttack;
        } else if (i < m_decayEnd) {
            level = 1.0f - (1.0f - m_sustain) * static_cast<float>(i - m_attack) * m_perDecay;
        } else {
            level = m_sustain;
        }
        if (i >= m_releaseStart) {
            level *= static_cast<float>(m_count - i) * m_perRelease;
        }
        return level;
    }

private:
    // A stage of no length gets 0 instead of a division by zero.
    static float inverse(size_t n) { return n > 0 ? 1.0f / static_cast<float>(n) : 0.0f; }

    // Members are initialized in this order, and later ones are computed from earlier ones, so it
    // must not change.
    size_t m_attack, m_decayEnd, m_release, m_releaseStart, m_count;
    float m_sustain, m_perAttack, m_perDecay, m_perRelease;
};

// One-pole filter coefficient for a cutoff frequency.
float poleFor(float cutoff) {
    // The higher the cutoff, the smaller the result: 3000 Hz gives about 0.43. The upper limit
    // stays below 1, where the filter would never follow its input.
    const float x = std::exp(static_cast<float>(-kTwoPi) * cutoff / Synth::kSampleRate);
    return std::clamp(x, 0.0f, 0.9999f);
}

} // namespace

Synth::Synth(float seconds, uint32_t noiseSeed)
    : m_mix(frameCount(seconds)), m_noise(noiseSeed == 0 ? 1u : noiseSeed) {}

// A clip's samples made a part at a time: the notes composed (kept, not mixed), then
// mixed one by one in their order, then scaled into samples a block at a time, exactly as
// composing into a synth and toSamples() make them at once. Nothing is held (not even the
// mix's buffer) before the first part.
class Synth::Making {
public:
    Making(float seconds, float peak, Compose compose, uint32_t noiseSeed)
        : m_seconds(seconds), m_noiseSeed(noiseSeed), m_peak(peak), m_compose(std::move(compose)) {}

    // Does one part and returns true, or returns false when nothing is left. Eight notes in 1.5
    // seconds take 13 parts: composing, eight mixes, the gain, and three blocks for 33075 samples.
    bool step() {
        // The second test keeps a finished Making, whose synth is gone, from starting over.
        if (!m_synth && !m_scaling) {
            Synth& synth = m_synth.emplace(m_seconds, m_noiseSeed);
            // Makes add() queue the notes instead of mixing them while the compose function runs.
            synth.m_score = &m_score;
            if (m_compose) {
                m_compose(synth);
            }
            synth.m_score = nullptr;
            m_compose = nullptr;
            return true;
        }
        if (m_next < m_score.size()) {
            m_synth->mix(m_score[m_next++]);
            return true;
        }
        // The gain depends on the loudest sample of the complete mix, so it can only be found
        // after the last note.
        if (!m_scaling) {
            m_scaling = true;
            m_gain = m_synth->gainFor(m_peak);
            m_fade = m_synth->edgeFade();
            m_samples.resize(m_synth->m_mix.size());
            return true;
        }
        if (m_scaled < m_samples.size()) {
            const size_t to = std::min(m_samples.size(), m_scaled + kSamplesPerStep);
            m_synth->scale(m_samples, m_scaled, to, m_gain, m_fade);
            m_scaled = to;
            return true;
        }
        // Frees the float mix; the finished samples stay until samples() takes them.
        m_synth.reset();
        return false;
    }

    // Finishes whatever parts remain, then moves the samples out, so they can be taken only once.
    std::vector<int16_t> samples() {
        while (step()) {
        }
        return std::move(m_samples);
    }

private:
    static constexpr size_t kSamplesPerStep = 16384;

    float m_seconds;
    uint32_t m_noiseSeed;
    std::optional<Synth> m_synth;
    float m_peak;
    Compose m_compose;
    std::vector<Note> m_score;
    size_t m_next = 0;
    bool m_scaling = false;
    float m_gain = 0;
    size_t m_fade = 0;
    std::vector<int16_t> m_samples;
    size_t m_scaled = 0;
};

std::shared_ptr<const engine::AudioClip> Synth::clip(std::string name, float seconds, float peak,
                                                     Compose compose, uint32_t noiseSeed) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kSampleRate;
    clip->channels = 1;
    auto making = std::make_shared<Making>(seconds, peak, std::move(compose), noiseSeed);
    // Both callbacks share one Making, so a full read carries on from the parts already prepared.
    // The length given here matches the mix, as both come from frameCount().
    clip->setRender(
        frameCount(seconds), [making] { return making->samples(); },
        [making] { return making->step(); });
    return clip;
}

float Synth::nextNoise() {
    // xorshift32: cheap, fixed sequence for a seed.
    m_noise ^= m_noise << 13;
    m_noise ^= m_noise >> 17;
    m_noise ^= m_noise << 5;
    // Maps the 32-bit value to about -1 to 1.
    return static_cast<float>(m_noise) / 2147483648.0f - 1.0f;
}

void Synth::add(const Note& note) {
    if (m_score) {
        m_score->push_back(note);
    } else {
        mix(note);
    }
}

void Synth::mix(const Note& note) {
    switch (note.wave) {
    case Wave::sine:
        render(note, [](float phase) { return tableSine(phase); });
        break;
    case Wave::square:
        render(note, [](float phase) { return phase < 0.5f ? 0.8f : -0.8f; });
        break;
    case Wave::triangle:
        // Starts at 1 for phase 0, reaches -1 at half a cycle and climbs back.
        render(note, [](float phase) { return 4.0f * std::abs(phase - 0.5f) - 1.0f; });
        break;
    case Wave::saw:
        render(note, [](float phase) { return (2.0f * phase - 1.0f) * 0.8f; });
        break;
    case Wave::noise:
        render(note, [this](float) { return nextNoise(); });
        break;
    }
}

// One loop per waveform, so the per-sample work holds no choice of wave.
template <class Oscillator> void Synth::render(const Note& note, Oscillator oscillate) {
    if (note.duration <= 0) {
        return;
    }
    const auto first = static_cast<size_t>(std::max(0.0f, note.start) * kSampleRate);
    const auto count = static_cast<size_t>(note.duration * kSampleRate);
    // Cuts the note at the end of the mix; one that starts past the end runs no loop at all.
    const size_t last = std::min(m_mix.size(), first + count);
    const float dt = 1.0f / kSampleRate;
    const bool sliding = note.slide != 1.0f;
    // The slide is exponential: the same factor on every sample.
    const float bendStep =
        sliding && count > 0 ? std::pow(note.slide, 1.0f / static_cast<float>(count)) : 1.0f;
    const bool highPass = note.filter < 0;
    const float cutoff = std::abs(note.filter);
    const float steadyPole = cutoff > 0 ? poleFor(cutoff) : 0.0f;
    const float step = note.frequency * dt;
    const float wobble = note.wobble;
    const float wobbleStep = note.wobbleRate * dt;
    float* mix = m_mix.data();
    const EnvelopeRamp envelope(note.envelope, count);
    float bend = 1.0f;
    float phase = 0.0f;
    float wobblePhase = 0.0f;
    float filtered = 0.0f;
    float level = 0.0f;
    float levelStep = 0.0f;
    for (size_t i = first; i < last; ++i) {
        const size_t k = i - first;
        // With an attack of 44 samples the first block climbs from 0 to 16/44 of the volume in 16
        // equal steps.
        if (k % kEnvelopeBlock == 0) {
            // The envelope is read once a block and followed in straight lines between.
            level = envelope.at(k) * note.volume;
            const float next = envelope.at(std::min(k + kEnvelopeBlock, count)) * note.volume;
            levelStep = (next - level) / static_cast<float>(kEnvelopeBlock);
        }
        float sample = oscillate(phase);
        advance(phase, step * bend);
        if (cutoff > 0) {
            // The cutoff moves with the pitch, so a sliding note needs a new pole, and an
            // exponential, on each sample.
            const float pole = sliding ? poleFor(cutoff * bend) : steadyPole;
            // Moves toward the input, more slowly the nearer the pole is to 1. The high pass is
            // the input minus this low pass.
            filtered = sample + (filtered - sample) * pole;
            sample = highPass ? sample - filtered : filtered;
        }
        float gain = level;
        if (wobble > 0) {
            // The gain swings between 1 - wobble and 1: a wobble of 0.3 starts at 0.85 and moves
            // between 0.7 and 1.
            gain *= 1.0f - wobble * 0.5f * (1.0f + tableSine(wobblePhase));
            advance(wobblePhase, wobbleStep);
        }
        // Overlapping notes add up and may pass 1 here, since the gain brings the sum into range
        // later.
        mix[i] += sample * gain;
        level += levelStep;
        bend *= bendStep;
    }
}

void Synth::chord(Note note, const std::vector<float>& frequencies) {
    // Also keeps the division below from being by zero.
    if (frequencies.empty()) {
        return;
    }
    note.volume /= static_cast<float>(frequencies.size());
    for (float f : frequencies) {
        note.frequency = f;
        add(note);
    }
}

void Synth::arpeggio(Note note, const std::vector<float>& frequencies, float step) {
    const float start = note.start;
    for (size_t i = 0; i < frequencies.size(); ++i) {
        // The step only spaces the starts and the duration stays as given, so notes of 0.25
        // seconds at a step of 0.07 ring over each other.
        note.start = start + step * static_cast<float>(i);
        note.frequency = frequencies[i];
        add(note);
    }
}

float Synth::midi(float note) {
    // Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

std::vector<int16_t> Synth::toSamples(float peak) const {
    std::vector<int16_t> samples(m_mix.size());
    scale(samples, 0, samples.size(), gainFor(peak), edgeFade());
    return samples;
}

float Synth::loudest() const {
    float loudest = 0.0f;
    for (float s : m_mix) {
        loudest = std::max(loudest, std::abs(s));
    }
    return loudest;
}

float Synth::gainFor(float peak) const {
    const float most = loudest();
    // A silent mix gets gain 0 instead of a division by zero. A loudest value of 1.6 at peak 0.8
    // gives 16383.5, which brings it to 80 percent of full scale.
    return most > 0 ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / most : 0.0f;
}

size_t Synth::edgeFade() const {
    // 88 samples at this rate, or half of a very short mix so that the two fades cannot overlap.
    return std::min(m_mix.size() / 2, static_cast<size_t>(kEdgeFadeSeconds * kSampleRate));
}

void Synth::scale(std::vector<int16_t>& samples, size_t from, size_t to, float gain,
                  size_t fade) const {
    for (size_t i = from; i < to; ++i) {
        float edge = 1.0f;
        // Measured on the whole mix, not on the block, so scaling in blocks gives the same fades
        // as scaling at once.
        const size_t fromEnd = m_mix.size() - 1 - i;
        if (fade > 0 && std::min(i, fromEnd) < fade) {
            edge = static_cast<float>(std::min(i, fromEnd)) / static_cast<float>(fade);
        }
        const float value = m_mix[i] * gain * edge;
        // The cast drops the fraction, so half is added away from zero first to round to nearest:
        // -2.6 becomes -3.
        samples[i] = static_cast<int16_t>(value + (value < 0 ? -0.5f : 0.5f));
    }
}

} // namespace content
