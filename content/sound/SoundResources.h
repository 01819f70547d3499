#pragma once
// Registers the generated sounds and music at the resource paths the sound player loads.
// Each clip is rendered the first time its samples are read.
namespace engine {
class Resources;
}

namespace content {

void registerSoundResources(engine::Resources& resources);

} // namespace content
