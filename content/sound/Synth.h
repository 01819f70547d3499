#pragma once
// A small software synthesizer for the game's generated sounds: notes of simple
// oscillators (sine, square, triangle, saw, noise) with envelopes, pitch slides and a
// one-pole filter each, mixed into a buffer and turned into mono 22050 Hz samples. Its
// noise comes from its own fixed-seed generator, so the game's random stream is never
// touched and every render gives the same samples.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace content {

class Synth {
public:
    static constexpr int kSampleRate = 22050;

    enum class Wave { sine, square, triangle, saw, noise };

    // Attack, decay and release in seconds, sustain as a level 0..1. The release is part
    // of the note's duration, so a note never sounds past its end.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.7f;
        float release = 0.05f;
    };

    // Filter of a note: a one-pole low pass (cutoff in Hz), or a high pass when negative;
    // 0 leaves the note as it is.
    struct Note {
        float start = 0;    // seconds
        float duration = 0; // seconds
        float frequency = 440;
        float volume = 0.5f;
        Wave wave = Wave::sine;
        Envelope envelope{};
        // The frequency (and filter cutoff) at the end of the note, as a factor of the start.
        float slide = 1.0f;
        float filter = 0.0f;
        // Vibrato or tremolo: amplitude modulation depth 0..1 at `wobbleRate` Hz.
        float wobble = 0.0f;
        float wobbleRate = 0.0f;
    };

    static constexpr uint32_t kNoiseSeed = 0x2545F491u;

    explicit Synth(float seconds, uint32_t noiseSeed = kNoiseSeed);

    // Adds the notes of a sound to a synth of the sound's length.
    using Compose = std::function<void(Synth&)>;
    // A clip of `seconds` whose notes are composed and rendered the first time its
    // samples are read (see engine::AudioClip), scaled to `peak` like toSamples(). It can
    // also be made ahead a part at a time (engine::AudioClip::prepare): a note, or a block
    // of samples, per part, with the same samples as made at once.
    static std::shared_ptr<const engine::AudioClip> clip(std::string name, float seconds,
                                                         float peak, Compose compose,
                                                         uint32_t noiseSeed = kNoiseSeed);

    float seconds() const { return static_cast<float>(m_mix.size()) / kSampleRate; }

    void add(const Note& note);
    // A chord: one note per frequency, the volume shared between them.
    void chord(Note note, const std::vector<float>& frequencies);
    // Notes one after the other, each `step` seconds long.
    void arpeggio(Note note, const std::vector<float>& frequencies, float step);

    // The frequency of a MIDI note number (69 is A 440 Hz).
    static float midi(float note);

    // The mix scaled to the peak level (0..1 of full scale), its first and last few
    // milliseconds faded, so that the sound starts and ends at silence.
    std::vector<int16_t> toSamples(float peak = 0.8f) const;

private:
    class Making;

    // Mixes one note in, its oscillator giving a sample for a phase in cycles (0..1).
    template <class Oscillator> void render(const Note& note, Oscillator oscillate);
    float nextNoise();
    void mix(const Note& note);
    float loudest() const;
    // Samples [from, to) of the mix scaled by `gain`, the first and last `fade` faded.
    void scale(std::vector<int16_t>& samples, size_t from, size_t to, float gain,
               size_t fade) const;
    float gainFor(float peak) const;
    size_t edgeFade() const;

    std::vector<float> m_mix;
    uint32_t m_noise;
    // While composing a clip made in parts, notes are kept here to be mixed later.
    std::vector<Note>* m_score = nullptr;
};

} // namespace content
