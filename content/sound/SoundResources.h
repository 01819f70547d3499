#pragma once
// Registers the generated sounds and music at the resource paths the sound player loads.
namespace engine {
class Resources;
}

namespace content {

void registerSoundResources(engine::Resources& resources);

} // namespace content
