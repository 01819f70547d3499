#include "content/sound/SoundEffects.h"

#include "content/sound/Synth.h"

#include <array>

namespace content {
namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;
using Wave = Synth::Wave;
using Note = Synth::Note;

constexpr Synth::Envelope kPluck{0.002f, 0.06f, 0.4f, 0.06f};
constexpr Synth::Envelope kBell{0.002f, 0.15f, 0.3f, 0.25f};
constexpr Synth::Envelope kSwell{0.12f, 0.05f, 0.9f, 0.2f};

// Leads on: two bright notes going up.
Clip buttonSelect(std::string name) {
    Synth s(0.18f);
    s.arpeggio({.duration = 0.08f,
                .volume = 0.5f,
                .wave = Wave::square,
                .envelope = kPluck,
                .filter = 3000},
               {Synth::midi(76), Synth::midi(83)}, 0.07f);
    return s.toClip(std::move(name));
}

Clip buttonOther(std::string name) {
    Synth s(0.09f);
    s.add({.duration = 0.08f,
           .frequency = Synth::midi(72),
           .volume = 0.5f,
           .wave = Wave::triangle,
           .envelope = {0.001f, 0.03f, 0.3f, 0.04f},
           .slide = 0.8f});
    return s.toClip(std::move(name), 0.6f);
}

// Rising bubble blips at fixed irregular times; every blip ends inside the loop.
Clip levelBubbling(std::string name) {
    constexpr float kLength = 2.0f;
    constexpr std::array<float, 12> kTimes{0.0f,  0.13f, 0.31f, 0.42f, 0.66f, 0.8f,
                                           0.97f, 1.18f, 1.3f,  1.52f, 1.66f, 1.83f};
    Synth s(kLength);
    for (size_t i = 0; i < kTimes.size(); ++i) {
        const float pitch = 58.0f + static_cast<float>((i * 7) % 12);
        s.add({.start = kTimes[i] + 0.01f,
               .duration = 0.09f,
               .frequency = Synth::midi(pitch),
               .volume = 0.35f + 0.05f * static_cast<float>(i % 3),
               .wave = Wave::sine,
               .envelope = {0.005f, 0.03f, 0.5f, 0.04f},
               .slide = 2.2f});
    }
    return s.toClip(std::move(name), 0.5f);
}

Clip swoosh(std::string name, float seconds, float cutoff, float slide) {
    Synth s(seconds);
    s.add({.duration = seconds,
           .volume = 0.8f,
           .wave = Wave::noise,
           .envelope = {seconds * 0.4f, 0.0f, 1.0f, seconds * 0.6f},
           .slide = slide,
           .filter = cutoff});
    return s.toClip(std::move(name), 0.55f);
}

// The engine: a filtered saw with a sub-octave square, gliding between two speeds.
void engineTone(Synth& s, float seconds, float from, float to, Synth::Envelope envelope) {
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

Clip carStart(std::string name) {
    Synth s(1.0f);
    s.add({.duration = 0.25f,
           .frequency = 55,
           .volume = 0.5f,
           .wave = Wave::noise,
           .envelope = {0.01f, 0.1f, 0.5f, 0.1f},
           .filter = 500,
           .wobble = 0.8f,
           .wobbleRate = 24});
    Synth::Envelope roar{0.05f, 0.2f, 0.8f, 0.3f};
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
    return s.toClip(std::move(name), 0.7f);
}

Clip movingStart(std::string name) {
    Synth s(0.8f);
    engineTone(s, 0.8f, 60, 140, {0.05f, 0.1f, 0.9f, 0.1f});
    return s.toClip(std::move(name), 0.6f);
}

// A steady hum: whole cycles in the loop, and a fixed level so it joins seamlessly.
Clip moving(std::string name) {
    Synth s(1.0f);
    engineTone(s, 1.0f, 90, 90, {0.01f, 0.0f, 1.0f, 0.01f});
    return s.toClip(std::move(name), 0.5f);
}

Clip movingStop(std::string name) {
    Synth s(0.8f);
    engineTone(s, 0.8f, 140, 50, {0.01f, 0.1f, 0.8f, 0.4f});
    return s.toClip(std::move(name), 0.6f);
}

Clip cristalChime(std::string name) {
    Synth s(0.35f);
    s.arpeggio({.duration = 0.25f, .volume = 0.5f, .wave = Wave::sine, .envelope = kBell},
               {Synth::midi(88), Synth::midi(95)}, 0.07f);
    s.arpeggio({.duration = 0.2f, .volume = 0.12f, .wave = Wave::triangle, .envelope = kBell},
               {Synth::midi(100), Synth::midi(107)}, 0.07f);
    return s.toClip(std::move(name), 0.7f);
}

Clip diamondSparkle(std::string name) {
    Synth s(0.7f);
    s.arpeggio(
        {.duration = 0.25f, .volume = 0.45f, .wave = Wave::sine, .envelope = kBell},
        {Synth::midi(84), Synth::midi(88), Synth::midi(91), Synth::midi(96), Synth::midi(100)},
        0.06f);
    s.add({.start = 0.25f,
           .duration = 0.42f,
           .volume = 0.15f,
           .wave = Wave::noise,
           .envelope = {0.01f, 0.1f, 0.5f, 0.3f},
           .filter = -6000,
           .wobble = 0.9f,
           .wobbleRate = 30});
    return s.toClip(std::move(name), 0.7f);
}

Clip crash(std::string name) {
    Synth s(0.55f);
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
    return s.toClip(std::move(name), 0.85f);
}

Clip finishFanfare(std::string name) {
    Synth s(1.5f);
    const Note lead{.duration = 0.16f,
                    .volume = 0.5f,
                    .wave = Wave::square,
                    .envelope = kPluck,
                    .filter = 2800};
    s.arpeggio(lead, {Synth::midi(72), Synth::midi(76), Synth::midi(79)}, 0.14f);
    Note last = lead;
    last.start = 0.45f;
    last.duration = 1.0f;
    last.envelope = {0.01f, 0.2f, 0.6f, 0.5f};
    s.chord(last, {Synth::midi(72), Synth::midi(76), Synth::midi(79), Synth::midi(84)});
    s.add({.start = 0.45f,
           .duration = 1.0f,
           .frequency = Synth::midi(48),
           .volume = 0.4f,
           .wave = Wave::triangle,
           .envelope = last.envelope});
    return s.toClip(std::move(name), 0.8f);
}

Clip starDing(std::string name) {
    Synth s(0.6f);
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
    return s.toClip(std::move(name), 0.7f);
}

// One letter of the lose word landing: a short low thump.
Clip loseLetter(std::string name) {
    Synth s(0.16f);
    s.add({.duration = 0.15f,
           .frequency = Synth::midi(50),
           .volume = 0.6f,
           .wave = Wave::triangle,
           .envelope = {0.002f, 0.05f, 0.4f, 0.08f},
           .slide = 0.7f});
    return s.toClip(std::move(name), 0.6f);
}

// A falling, slightly sagging melody.
Clip loseJingle(std::string name) {
    Synth s(1.5f);
    const Note sad{.duration = 0.3f,
                   .volume = 0.5f,
                   .wave = Wave::triangle,
                   .envelope = {0.01f, 0.05f, 0.7f, 0.1f},
                   .filter = 2000};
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
    return s.toClip(std::move(name), 0.75f);
}

} // namespace

std::shared_ptr<const engine::AudioClip> SoundEffects::make(int index, std::string name) {
    switch (index) {
    case 0:
        return buttonSelect(std::move(name));
    case 1:
        return buttonOther(std::move(name));
    case 2:
        return levelBubbling(std::move(name));
    case 3:
        return swoosh(std::move(name), 0.35f, 1800, 2.5f);
    case 4:
        return carStart(std::move(name));
    case 5:
        return movingStart(std::move(name));
    case 6:
        return moving(std::move(name));
    case 7:
        return movingStop(std::move(name));
    case 8:
        return swoosh(std::move(name), 0.22f, -2500, 0.5f);
    case 9:
        return cristalChime(std::move(name));
    case 10:
        return diamondSparkle(std::move(name));
    case 11:
        return crash(std::move(name));
    case 12:
        return finishFanfare(std::move(name));
    case 13:
        return starDing(std::move(name));
    case 14:
        return loseLetter(std::move(name));
    case 15:
        return loseJingle(std::move(name));
    default:
        return nullptr;
    }
}

} // namespace content
