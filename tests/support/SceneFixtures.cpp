/*
 * Small builders for test scenes: silent audio clips, a default sprite, and world objects with a
 * parent, a sprite renderer or a camera. The object builders go through the world's createObject
 * and hand back the object or the component, ready for further setup.
 */
#include "tests/support/SceneFixtures.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

#include <string>
#include <vector>

namespace testing_support {

std::shared_ptr<const engine::AudioClip> silentClip(std::string_view path, size_t samples,
                                                    int sampleRate) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::string(path);
    clip->sampleRate = sampleRate;
    // Zero samples are silence in signed 16-bit audio.
    clip->setSamples(std::vector<int16_t>(samples, 0));
    return clip;
}

void addSilentClips(engine::Resources& resources, std::span<const std::string_view> paths,
                    size_t samples, int sampleRate) {
    for (std::string_view path : paths) {
        // The clip's name and its key in the resources are the same path, and each path gets a
        // clip object of its own.
        resources.addClip(std::string(path), silentClip(path, samples, sampleRate));
    }
}

std::shared_ptr<engine::Sprite> makeSprite() {
    return std::make_shared<engine::Sprite>();
}

engine::GameObject& child(engine::World& world, engine::GameObject& parent, const char* name,
                          engine::Vec3 localPosition) {
    engine::GameObject& object = world.createObject(name, &parent);
    // Relative to the parent: under an unrotated, unscaled parent at x 5, a local x of 2 lands at
    // 7.
    object.transform().setLocalPosition(localPosition);
    return object;
}

engine::SpriteRenderer& addSprite(engine::World& world, const char* name,
                                  engine::GameObject& parent) {
    return world.createObject(name, &parent).addComponent<engine::SpriteRenderer>();
}

engine::Camera& addMainCamera(engine::World& world) {
    engine::GameObject& object = world.createObject("Main Camera");
    object.setTag("MainCamera");
    object.transform().setPosition({0, 0, -10});
    return object.addComponent<engine::Camera>();
}

} // namespace testing_support
