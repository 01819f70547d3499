#pragma once
// Small builders the scene fixtures share: silent clips, empty sprites, child objects,
// sprite renderers and the main camera.
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/world/World.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace engine {
class Camera;
class Resources;
class SpriteRenderer;
struct AudioClip;
struct Sprite;
} // namespace engine

namespace testing_support {

// Silence named after its path: that many samples at that rate.
std::shared_ptr<const engine::AudioClip> silentClip(std::string_view path, size_t samples = 100,
                                                    int sampleRate = 100);
// A silent clip under each of the paths.
void addSilentClips(engine::Resources& resources, std::span<const std::string_view> paths,
                    size_t samples = 100, int sampleRate = 100);
std::shared_ptr<engine::Sprite> makeSprite();
engine::GameObject& child(engine::World& world, engine::GameObject& parent, const char* name,
                          engine::Vec3 localPosition = {});
engine::SpriteRenderer& addSprite(engine::World& world, const char* name,
                                  engine::GameObject& parent);
// The camera tagged MainCamera, ten units in front of the scene.
engine::Camera& addMainCamera(engine::World& world);

} // namespace testing_support
