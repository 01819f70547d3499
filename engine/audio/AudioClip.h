#pragma once
// A sound in memory: 16-bit PCM samples, interleaved when stereo. Loaded from WAV
// files or generated in code, shared between the sources that play it.
//
// A generated clip may be made on demand: its length is known from the start and its
// samples are rendered the first time something reads them (once, on whichever thread
// asks first; the others wait). A run that never plays sound out loud never renders.
// Copies share the one rendering. A render may also be made ahead in small parts, so that
// a front end can spread it over frames (prepare()); the samples are the same either way.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    using Render = std::function<std::vector<int16_t>()>;
    // Does the next part of a render's work; false once none is left (then it does nothing).
    using Step = std::function<bool()>;

    std::string name;
    int sampleRate = 44100;
    int channels = 1; // 1 mono, 2 stereo

    const std::vector<int16_t>& samples() const;
    void setSamples(std::vector<int16_t> samples);
    // Samples made by `render` on first read: it gives frameCount × channels samples
    // (missing ones are silent, extra ones go). With `step`, the work can be done ahead a
    // part at a time; `render` runs after the last part and gives the samples.
    void setRender(size_t frameCount, Render render, Step step = nullptr);
    // Does one part of the work of a clip made on demand; true once its samples are made
    // (at once for a clip that has them).
    bool prepare() const;

    // Sample frames: one sample per channel.
    size_t frameCount() const;
    // Duration in seconds.
    double length() const;

private:
    struct Pending {
        std::mutex mutex;
        std::atomic<bool> made{false};
        Step step;
        Render render;
        size_t frameCount = 0;
        std::vector<int16_t> samples;
    };

    // Runs what is left of the render; the pending state's mutex is held.
    void finish(Pending& pending) const;

    std::vector<int16_t> m_samples;
    std::shared_ptr<Pending> m_pending; // set while the samples are made on demand
};

} // namespace engine
