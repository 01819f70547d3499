#pragma once
// Registers the generated sounds and music at the resource paths the sound player loads.
#include "engine/audio/AudioClip.h"

#include <future>
#include <memory>
#include <vector>

namespace engine {
class Resources;
}

namespace content {

// Synthesises every clip on its own thread from construction on, so that the rest of the
// content can be built meanwhile; registerInto() waits for them and registers them.
class PendingSounds {
public:
    PendingSounds();
    void registerInto(engine::Resources& resources);

private:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    std::vector<std::future<Clip>> m_music;
    std::future<std::vector<Clip>> m_effects;
};

void registerSoundResources(engine::Resources& resources);

} // namespace content
