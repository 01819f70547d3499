/*
 * Renders one of the built-in songs into an audio clip. Music::make picks the song, works out the
 * clip's length and gives Synth::clip a callback, in which an Arranger walks the song's text
 * patterns and adds notes to the synth. Bass, chord and drum patterns describe one bar and repeat
 * for each of the eight bars, while the melody line spans them all. Note times are counted in
 * eighths, whose length comes from the song's bpm, so a tempo change moves the parts and the
 * clip's end together.
 */
#include "content/sound/Music.h"

#include "content/sound/Synth.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace content {
namespace {

using Wave = Synth::Wave;

// A full melody line therefore has 8 * 8 = 64 characters; a longer one would place notes past the
// end of the clip.
constexpr int kBars = 8;
constexpr int kEighthsPerBar = 8;
constexpr int kSixteenthsPerBar = 16;

// A song in text patterns. Melody: one character per eighth note over the eight bars,
// '1'..'9' a scale degree (8 and 9 an octave up), 'A'..'C' the 10th to 12th, '-' holds
// the note before, '.' is a rest. Bass: one character per eighth of a bar, 'R' the
// chord's root, '5' its fifth, '8' its octave, '.' a rest. Chords: one character per
// eighth, 'x' strikes the chord, '-' holds it. Drums: one character per sixteenth.
struct Song {
    // Counts quarter notes, four to a bar.
    float bpm;
    // The note of scale degree 0. Chords use it as it is, the melody plays 12 semitones higher and
    // the bass 24 lower.
    int rootMidi;
    bool minor;
    std::array<int, kBars> chordDegrees; // 0-based scale degree of each bar's chord
    std::string_view melody;
    std::string_view bass;
    std::string_view chords;
    std::string_view kick;
    std::string_view snare;
    std::string_view hat;
    Wave lead;
    Wave pad;
};

constexpr std::array<Song, Music::kCount> kSongs{{
    // Garage: a relaxed major tune.
    {112,
     60,
     false,
     {0, 5, 3, 4, 0, 5, 3, 4},
     "3-5-8-7-6-5-3-..4-6-5-4-3-2-----1-3-5-6-5-3-2-..4-3-2-1-7-1-----",
     "R...5...",
     "x---x---",
     "x.......x.......",
     "....x.......x...",
     "..x...x...x...x.",
     Wave::triangle,
     Wave::triangle},
    // Race 1: driving minor rock.
    {140,
     57,
     true,
     {0, 0, 5, 5, 3, 3, 4, 4},
     "1.3.5-8-7-5-3-.-4.5.6-5-4-3-2-.-1.3.5-8-9-8-7-5-6-5-4-3-2-3-1---",
     "RRRRRRRR",
     "x-.x-.x-",
     "x...x...x...x...",
     "....x.......x...",
     "x.x.x.x.x.x.x.x.",
     Wave::square,
     Wave::saw},
    // Race 2: bouncy major pop.
    {128,
     62,
     false,
     {0, 4, 5, 3, 0, 4, 3, 4},
     "5-5-6-5-8-7---..5-5-6-5-9-8---..5-5-C-A-8-7-6-..B-B-A-8-9-8-----",
     "R.R58.R.",
     ".x.x.x.x",
     "x.....x.x.......",
     "....x.......x...",
     "xxxxxxxxxxxxxxxx",
     Wave::square,
     Wave::triangle},
    // Race 3: fast minor arpeggios.
    {150,
     55,
     true,
     {0, 5, 2, 6, 0, 5, 3, 4},
     "1358A853135853511368A863146864212..5-3-1-..3-5-8-..9-8-5-4-5----",
     "R.R.R.RR",
     "x---x-x-",
     "x..x..x.x..x..x.",
     "....x.......x..x",
     "..x...x...x...xx",
     Wave::saw,
     Wave::square},
}};

// Semitones above the root for the seven degrees of each scale.
constexpr std::array<int, 7> kMajorSteps{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinorSteps{0, 2, 3, 5, 7, 8, 10};

// MIDI note of a 0-based scale degree (any octave).
float degreeNote(const Song& song, int degree) {
    const auto& steps = song.minor ? kMinorSteps : kMajorSteps;
    // Rounds down for negative degrees too, since plain integer division would round toward zero
    // and leave a negative index below. Degree -1 gives octave -1 and step 6, the note just under
    // the root. Degree 9 in the garage song gives octave 1 and step 2, so 60 + 12 + 4 = 76.
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int within = degree - octave * 7;
    return static_cast<float>(song.rootMidi + octave * 12 + steps[static_cast<size_t>(within)]);
}

// Expects a note character; melody() filters out '-' and '.' beforehand. '1' becomes 0, '8'
// becomes 7, and 'A' carries on after '9' with 9.
int melodyDegree(char c) {
    if (c >= '1' && c <= '9') {
        return c - '1';
    }
    return 9 + (c - 'A');
}

// How many steps a note at `index` lasts: itself and the holds after it.
int heldSteps(std::string_view pattern, size_t index) {
    // In "x---x---" the strike at index 0 lasts 4 steps. Counting stops at the pattern's end, so a
    // chord held there does not run on into the next bar.
    int steps = 1;
    while (index + static_cast<size_t>(steps) < pattern.size() &&
           pattern[index + static_cast<size_t>(steps)] == '-') {
        ++steps;
    }
    return steps;
}

// Turns one song's patterns into synth notes, one method per part. The parts share only the song
// and the eighth's length. Song and synth are held by reference and must outlive the arranger,
// which make() ensures by creating it inside the callback.
class Arranger {
public:
    // A beat is a quarter note, so an eighth is half of it: at 150 bpm, 60 / 150 / 2 = 0.2
    // seconds.
    Arranger(const Song& song, Synth& synth)
        : m_song(song), m_synth(synth), m_eighth(60.0f / song.bpm / 2) {}

    void melody() {
        const std::string_view line = m_song.melody;
        for (size_t i = 0; i < line.size(); ++i) {
            // A hold was already counted in the length of the note before it. A '-' that follows a
            // rest, as in "3-.-", stays silent.
            if (line[i] == '-' || line[i] == '.') {
                continue;
            }
            const float length = static_cast<float>(heldSteps(line, i)) * m_eighth;
            // The cap of half the length in the envelope matters for notes under 0.16 seconds. A
            // single eighth at 150 bpm lasts 0.2, so it still gets the full 0.08.
            m_synth.add({.start = static_cast<float>(i) * m_eighth,
                         .duration = length,
                         .frequency = Synth::midi(degreeNote(m_song, melodyDegree(line[i])) + 12),
                         .volume = 0.3f,
                         .wave = m_song.lead,
                         .envelope = {0.01f, 0.08f, 0.6f, std::min(0.08f, length / 2)},
                         .filter = 3200,
                         .wobble = 0.15f,
                         .wobbleRate = 5.5f});
        }
    }

    void bass() {
        for (int bar = 0; bar < kBars; ++bar) {
            const int root = m_song.chordDegrees[static_cast<size_t>(bar)];
            for (size_t i = 0; i < m_song.bass.size(); ++i) {
                const char c = m_song.bass[i];
                if (c == '.') {
                    continue;
                }
                // Offsets are in scale degrees, not semitones: four up is the fifth, seven up the
                // octave. Any other character plays the root. For the garage chord on degree 5,
                // '5' gives degree 9, note 76, and 52 after the drop of two octaves.
                const int degree = c == '5' ? root + 4 : (c == '8' ? root + 7 : root);
                // Sounding for 0.9 of the eighth leaves a short gap, so that repeated notes such
                // as "RRRRRRRR" stay separate.
                m_synth.add({.start = eighthTime(bar, i),
                             .duration = m_eighth * 0.9f,
                             .frequency = Synth::midi(degreeNote(m_song, degree) - 24),
                             .volume = 0.45f,
                             .wave = Wave::triangle,
                             .envelope = {0.005f, 0.05f, 0.8f, 0.03f}});
            }
        }
    }

    void chords() {
        for (int bar = 0; bar < kBars; ++bar) {
            const int root = m_song.chordDegrees[static_cast<size_t>(bar)];
            // Stacking every second scale degree lets the scale decide whether the chord is major
            // or minor. In the garage song degree 0 gives 60, 64, 67 (major) and degree 5 gives
            // 69, 72, 76 (minor). The triad is the same for the whole bar, so it is built once per
            // bar.
            const std::vector<float> triad{Synth::midi(degreeNote(m_song, root)),
                                           Synth::midi(degreeNote(m_song, root + 2)),
                                           Synth::midi(degreeNote(m_song, root + 4))};
            for (size_t i = 0; i < m_song.chords.size(); ++i) {
                if (m_song.chords[i] != 'x') {
                    continue;
                }
                const float length = static_cast<float>(heldSteps(m_song.chords, i)) * m_eighth;
                // The envelope's last value is limited to a third of the strike's length. A
                // one-eighth strike at 128 bpm lasts about 0.234 seconds and so gets 0.078 instead
                // of 0.1.
                m_synth.chord({.start = eighthTime(bar, i),
                               .duration = length * 0.95f,
                               .volume = 0.3f,
                               .wave = m_song.pad,
                               .envelope = {0.02f, 0.1f, 0.6f, std::min(0.1f, length / 3)},
                               .filter = 1500},
                              triad);
            }
        }
    }

    void drums() {
        const float sixteenth = m_eighth / 2;
        for (int bar = 0; bar < kBars; ++bar) {
            // At 150 bpm a bar lasts 8 * 0.2 = 1.6 seconds, so bar 2 starts at 3.2.
            const float barStart = static_cast<float>(bar) * m_eighth * kEighthsPerBar;
            for (size_t i = 0; i < kSixteenthsPerBar; ++i) {
                const float t = barStart + static_cast<float>(i) * sixteenth;
                if (hit(m_song.kick, i)) {
                    m_synth.add({.start = t,
                                 .duration = 0.16f,
                                 .frequency = 110,
                                 .volume = 0.7f,
                                 .wave = Wave::sine,
                                 .envelope = {0.001f, 0.06f, 0.4f, 0.08f},
                                 .slide = 0.35f});
                }
                // The snare is two layers struck at the same moment: a noise burst and a shorter,
                // quieter tone that gives it body.
                if (hit(m_song.snare, i)) {
                    m_synth.add({.start = t,
                                 .duration = 0.14f,
                                 .volume = 0.35f,
                                 .wave = Wave::noise,
                                 .envelope = {0.001f, 0.04f, 0.3f, 0.08f},
                                 .filter = 4000});
                    m_synth.add({.start = t,
                                 .duration = 0.08f,
                                 .frequency = 190,
                                 .volume = 0.2f,
                                 .wave = Wave::triangle,
                                 .envelope = {0.001f, 0.03f, 0.3f, 0.04f}});
                }
                if (hit(m_song.hat, i)) {
                    m_synth.add({.start = t,
                                 .duration = 0.04f,
                                 .volume = 0.12f,
                                 .wave = Wave::noise,
                                 .envelope = {0.001f, 0.01f, 0.3f, 0.025f},
                                 .filter = -7000});
                }
            }
        }
    }

private:
    // A pattern shorter than the bar counts as rests from its end on.
    static bool hit(std::string_view pattern, size_t index) {
        return index < pattern.size() && pattern[index] == 'x';
    }
    float eighthTime(int bar, size_t eighth) const {
        return (static_cast<float>(bar * kEighthsPerBar) + static_cast<float>(eighth)) * m_eighth;
    }

    const Song& m_song;
    Synth& m_synth;
    float m_eighth;
};

} // namespace

std::shared_ptr<const engine::AudioClip> Music::make(int index, std::string name) {
    // Callers get null for an index outside 0 to kCount - 1.
    if (index < 0 || index >= kCount) {
        return nullptr;
    }
    const Song& song = kSongs[static_cast<size_t>(index)];
    // Eight bars of four beats are 32 beats, which at 128 bpm make 15 seconds. That equals the 64
    // eighths of the melody line, so the clip ends with the last bar.
    const float seconds = static_cast<float>(kBars * 4) * 60.0f / song.bpm;
    // Capturing by reference is fine here because the song lives in the constant table.
    const auto arrange = [&song](Synth& synth) {
        Arranger arranger(song, synth);
        arranger.bass();
        arranger.chords();
        arranger.melody();
        arranger.drums();
    };
    // The last argument depends on the index alone: it differs between songs and is the same each
    // time one song is made.
    return Synth::clip(std::move(name), seconds, 0.7f, arrange,
                       0x9E3779B9u + static_cast<uint32_t>(index));
}

} // namespace content
