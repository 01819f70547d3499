#pragma once
// Registers the generated sounds and music at the resource paths the sound player loads.
#include "engine/audio/AudioClip.h"

#include <future>
#include <memory>
#include <string_view>
#include <utility>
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
    using Made = std::future<std::shared_ptr<const engine::AudioClip>>;
    std::vector<std::pair<std::string_view, Made>> m_clips;
};

void registerSoundResources(engine::Resources& resources);

} // namespace content
