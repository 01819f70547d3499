/*
 * Builds the short sounds as lists of notes for a Synth. make() picks a row of kRecipes by index
 * and hands its length, peak and compose function to Synth::clip(), which calls that function
 * later, when the clip is first rendered. The compose functions keep no state and only add notes,
 * so note volumes set the balance inside a sound, while the row's peak sets its final loudness.
 * Note times must fit the row's length, because the mix cuts off whatever runs past it.
 */
#include "content/sound/SoundEffects.h"

#include "content/sound/Synth.h"

#include <array>

namespace content {
namespace {

using Wave = Synth::Wave;
using Note = Synth::Note;

// The release counts back from the note's end and multiplies the other stages. In a 0.08 second
// note it begins at 0.02 seconds, while the decay is still running, which makes the note short and
// dry.
constexpr Synth::Envelope kPluck{0.002f, 0.06f, 0.4f, 0.06f};
// With a release of 0.25 seconds, a note of that length or shorter fades from its first sample on,
// like something struck.
constexpr Synth::Envelope kBell{0.002f, 0.15f, 0.3f, 0.25f};

// Leads on: two bright notes going up.
void buttonSelect(Synth& s) {
    // The second note starts at 0.07 and ends at 0.15 seconds, inside the 0.18 of the table.
    s.arpeggio({.duration = 0.08f,
                .volume = 0.5f,
                .wave = Wave::square,
                .envelope = kPluck,
                .filter = 3000},
               {Synth::midi(76), Synth::midi(83)}, 0.07f);
}

void buttonOther(Synth& s) {
    s.add({.duration = 0.08f,
           .frequency = Synth::midi(72),
           .volume = 0.5f,
           .wave = Wave::triangle,
           .envelope = {0.001f, 0.03f, 0.3f, 0.04f},
           .slide = 0.8f});
}

// Rising bubble blips at fixed irregular times; every blip ends inside the loop.
void levelBubbling(Synth& s) {
    // The last blip runs from 1.84 to 1.93 seconds, inside the 2 second loop. The 0.01 added to
    // each time keeps the first blip clear of the 4 millisecond fade at the clip's edge.
    constexpr std::array<float, 12> kTimes{0.0f,  0.13f, 0.31f, 0.42f, 0.66f, 0.8f,
                                           0.97f, 1.18f, 1.3f,  1.52f, 1.66f, 1.83f};
    for (size_t i = 0; i < kTimes.size(); ++i) {
        // Stepping by 7 modulo 12 visits each of the 12 semitones once (0, 7, 2, 9, 4 and so on),
        // so the blips jump about between notes 58 and 69 without repeating a pitch.
        const float pitch = 58.0f + static_cast<float>((i * 7) % 12);
        s.add({.start = kTimes[i] + 0.01f,
               .duration = 0.09f,
               .frequency = Synth::midi(pitch),
               .volume = 0.35f + 0.05f * static_cast<float>(i % 3),
               .wave = Wave::sine,
               .envelope = {0.005f, 0.03f, 0.5f, 0.04f},
               .slide = 2.2f});
    }
}

void swoosh(Synth& s, float cutoff, float slide) {
    const float seconds = s.seconds();
    // Attack and release take 40 and 60 percent of the length, so the noise swells and dies with
    // no steady part, whatever the clip's length. Noise has no pitch, so the slide moves only the
    // filter: a cutoff of 1800 with slide 2.5 ends at 4500 Hz.
    s.add({.duration = seconds,
           .volume = 0.8f,
           .wave = Wave::noise,
           .envelope = {seconds * 0.4f, 0.0f, 1.0f, seconds * 0.6f},
           .slide = slide,
           .filter = cutoff});
}

// The engine over the whole sound: a filtered saw with a sub-octave square, gliding
// between two speeds.
void engineTone(Synth& s, float from, float to, Synth::Envelope envelope) {
    const float seconds = s.seconds();
    // Both notes use the same factor, so the square stays an octave below the saw during the
    // glide. Equal speeds give exactly 1, which leaves pitch and filter steady.
    const float slide = to / from;
    s.add({.duration = seconds,
           .frequency = from,
           .volume = 0.6f,
           .wave = Wave::saw,
           .envelope = envelope,
           .slide = slide,
           .filter = 700,
           .wobble = 0.3f,
           .wobbleRate = 18});
    s.add({.duration = seconds,
           .frequency = from / 2,
           .volume = 0.4f,
           .wave = Wave::square,
           .envelope = envelope,
           .slide = slide,
           .filter = 400});
}

void carStart(Synth& s) {
    // The noise flutters six times (0.25 seconds at 24 Hz) and overlaps the roar below by 0.05
    // seconds, so there is no gap between them.
    s.add({.duration = 0.25f,
           .frequency = 55,
           .volume = 0.5f,
           .wave = Wave::noise,
           .envelope = {0.01f, 0.1f, 0.5f, 0.1f},
           .filter = 500,
           .wobble = 0.8f,
           .wobbleRate = 24});
    Synth::Envelope roar{0.05f, 0.2f, 0.8f, 0.3f};
    // Glides from 50 to 120 Hz, its cutoff from 800 to 1920 Hz, and ends at 1.0 second, the length
    // in the table.
    s.add({.start = 0.2f,
           .duration = 0.8f,
           .frequency = 50,
           .volume = 0.6f,
           .wave = Wave::saw,
           .envelope = roar,
           .slide = 2.4f,
           .filter = 800,
           .wobble = 0.3f,
           .wobbleRate = 20});
}

void movingStart(Synth& s) {
    engineTone(s, 60, 140, {0.05f, 0.1f, 0.9f, 0.1f});
}

// A steady hum: whole cycles in the loop, and a fixed level so it joins seamlessly.
void moving(Synth& s) {
    // In the table's 1.0 second, the 90 Hz saw, the 45 Hz square and the 18 Hz wobble make 90, 45
    // and 18 cycles. A new length or speed must keep these whole.
    engineTone(s, 90, 90, {0.01f, 0.0f, 1.0f, 0.01f});
}

void movingStop(Synth& s) {
    engineTone(s, 140, 50, {0.01f, 0.1f, 0.8f, 0.4f});
}

void cristalChime(Synth& s) {
    s.arpeggio({.duration = 0.25f, .volume = 0.5f, .wave = Wave::sine, .envelope = kBell},
               {Synth::midi(88), Synth::midi(95)}, 0.07f);
    // The same two notes an octave higher and much quieter, which brightens the chime without
    // being heard as a separate tune.
    s.arpeggio({.duration = 0.2f, .volume = 0.12f, .wave = Wave::triangle, .envelope = kBell},
               {Synth::midi(100), Synth::midi(107)}, 0.07f);
}

void diamondSparkle(Synth& s) {
    s.arpeggio(
        {.duration = 0.25f, .volume = 0.45f, .wave = Wave::sine, .envelope = kBell},
        {Synth::midi(84), Synth::midi(88), Synth::midi(91), Synth::midi(96), Synth::midi(100)},
        0.06f);
    // The hiss comes in just after the fifth note starts at 0.24 seconds. The negative filter is a
    // high pass, so only its bright part is left.
    s.add({.start = 0.25f,
           .duration = 0.42f,
           .volume = 0.15f,
           .wave = Wave::noise,
           .envelope = {0.01f, 0.1f, 0.5f, 0.3f},
           .filter = -6000,
           .wobble = 0.9f,
           .wobbleRate = 30});
}

void crash(Synth& s) {
    // The thump drops from 120 to 36 Hz while the noise below darkens from 2500 to 625 Hz.
    s.add({.duration = 0.5f,
           .frequency = 120,
           .volume = 0.9f,
           .wave = Wave::sine,
           .envelope = {0.001f, 0.15f, 0.3f, 0.3f},
           .slide = 0.3f});
    s.add({.duration = 0.45f,
           .volume = 0.6f,
           .wave = Wave::noise,
           .envelope = {0.001f, 0.1f, 0.3f, 0.3f},
           .slide = 0.25f,
           .filter = 2500});
}

void finishFanfare(Synth& s) {
    const Note lead{.duration = 0.16f,
                    .volume = 0.5f,
                    .wave = Wave::square,
                    .envelope = kPluck,
                    .filter = 2800};
    s.arpeggio(lead, {Synth::midi(72), Synth::midi(76), Synth::midi(79)}, 0.14f);
    // The copy keeps the lead's wave and filter. The third lead note ends at 0.44 seconds, so the
    // chord at 0.45 follows without overlapping it.
    Note last = lead;
    last.start = 0.45f;
    last.duration = 1.0f;
    last.envelope = {0.01f, 0.2f, 0.6f, 0.5f};
    // chord() divides the volume, so each of the four notes gets 0.125. The bass is added on its
    // own to keep its full 0.4.
    s.chord(last, {Synth::midi(72), Synth::midi(76), Synth::midi(79), Synth::midi(84)});
    s.add({.start = 0.45f,
           .duration = 1.0f,
           .frequency = Synth::midi(48),
           .volume = 0.4f,
           .wave = Wave::triangle,
           .envelope = last.envelope});
}

void starDing(Synth& s) {
    s.add({.duration = 0.58f,
           .frequency = 1320,
           .volume = 0.5f,
           .wave = Wave::sine,
           .envelope = {0.001f, 0.1f, 0.35f, 0.4f}});
    s.add({.duration = 0.4f,
           .frequency = 2640,
           .volume = 0.15f,
           .wave = Wave::sine,
           .envelope = {0.001f, 0.05f, 0.2f, 0.3f}});
}

// One letter of the lose word landing: a short low thump.
void loseLetter(Synth& s) {
    s.add({.duration = 0.15f,
           .frequency = Synth::midi(50),
           .volume = 0.6f,
           .wave = Wave::triangle,
           .envelope = {0.002f, 0.05f, 0.4f, 0.08f},
           .slide = 0.7f});
}

// A falling, slightly sagging melody.
void loseJingle(Synth& s) {
    const Note sad{.duration = 0.3f,
                   .volume = 0.5f,
                   .wave = Wave::triangle,
                   .envelope = {0.01f, 0.05f, 0.7f, 0.1f},
                   .filter = 2000};
    // The step equals the duration, so the notes touch without overlapping and the last one, at
    // 0.9 seconds, carries on the fall by semitones: 67, 66, 65, 64.
    s.arpeggio(sad, {Synth::midi(67), Synth::midi(66), Synth::midi(65)}, 0.3f);
    s.add({.start = 0.9f,
           .duration = 0.6f,
           .frequency = Synth::midi(64),
           .volume = 0.5f,
           .wave = Wave::triangle,
           .envelope = {0.01f, 0.1f, 0.7f, 0.35f},
           .slide = 0.97f,
           .wobble = 0.4f,
           .wobbleRate = 6});
}

// Length in seconds, peak level and notes of each sound, in the order of the table.
struct Recipe {
    float seconds;
    // The loudest sample ends at this share of full scale, however loud the notes are mixed.
    float peak;
    void (*compose)(Synth&);
};

// The row number is the sound's index, and registerSoundResources() pairs it with the path at the
// same place, so rows must not be reordered alone. An extra row fails to compile, but a missing
// one would leave a zeroed last row, a silent clip of no length.
constexpr std::array<Recipe, SoundEffects::kCount> kRecipes{{
    {0.18f, 0.8f, buttonSelect},
    {0.09f, 0.6f, buttonOther},
    {2.0f, 0.5f, levelBubbling}, // a loop
    {0.35f, 0.55f, [](Synth& s) { swoosh(s, 1800, 2.5f); }},
    {1.0f, 0.7f, carStart},
    {0.8f, 0.6f, movingStart},
    {1.0f, 0.5f, moving}, // a loop
    {0.8f, 0.6f, movingStop},
    {0.22f, 0.55f, [](Synth& s) { swoosh(s, -2500, 0.5f); }},
    {0.35f, 0.7f, cristalChime},
    {0.7f, 0.7f, diamondSparkle},
    {0.55f, 0.85f, crash},
    {1.5f, 0.8f, finishFanfare},
    {0.6f, 0.7f, starDing},
    {0.16f, 0.6f, loseLetter},
    {1.5f, 0.75f, loseJingle},
}};

} // namespace

std::shared_ptr<const engine::AudioClip> SoundEffects::make(int index, std::string name) {
    if (index < 0 || index >= kCount) {
        return nullptr;
    }
    const Recipe& recipe = kRecipes[static_cast<size_t>(index)];
    return Synth::clip(std::move(name), recipe.seconds, recipe.peak, recipe.compose);
}

} // namespace content
