/*
 * Registers the race effects and the level bubble as templates. An effect's index ties together
 * its path, picture and lifetime, and the template captures the last two, so every spawned copy is
 * built from the same values. An effect gets a timer component with its lifetime; the bubble gets
 * none, and keeps its default layer and scale.
 */
#include "content/scene/EffectTemplates.h"

#include "content/art/Art.h"
#include "content/scene/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/levels/C_LevelBubbleItem.h"
#include "game/shell/C_EffectTimerHide.h"

#include <string>

namespace content {

namespace {

// The effects camera shows a wider area than the main camera at rest, so effects are
// drawn larger to look the same size on the screen.
constexpr float kEffectScale = 2.5f;

} // namespace

void EffectTemplates::registerAll(engine::Resources& _resources) {
    for (size_t i = 0; i < kEffectPaths.size(); ++i) {
        _resources.addTemplate(std::string(kEffectPaths[i]), effect(static_cast<int>(i)));
    }
    _resources.addTemplate(std::string(kBubblePath), bubble());
}

engine::Template EffectTemplates::effect(int _index) {
    using Color = C_Enums::CristalColor;
    // The order must match kEffectPaths and kLifetimes: index 2 is the "Effects/2_poke" path, the
    // crash picture and 0.7 seconds. The index is not checked, so a new path needs an entry here
    // and in kLifetimes too.
    const Art::SpriteRef pictures[] = {Art::sparks(Color::green), Art::sparks(Color::blue),
                                       Art::crash(), Art::sparks(Color::yellow)};
    Art::SpriteRef picture = pictures[static_cast<size_t>(_index)];
    const float lifetime = kLifetimes[static_cast<size_t>(_index)];
    return [_index, picture, lifetime](engine::World& _world) -> engine::GameObject& {
        const SceneKit kit(_world);
        engine::GameObject& root = kit.object("fx" + std::to_string(_index), nullptr);
        root.setLayer(kEffectsLayer);
        root.transform().setLocalScale({kEffectScale, kEffectScale, 1.0f});
        SceneKit::addSprite(root, picture);
        root.addComponent<C_EffectTimerHide>().m_period = lifetime;
        return root;
    };
}

engine::Template EffectTemplates::bubble() {
    Art::SpriteRef picture = Art::bubble();
    return [picture](engine::World& _world) -> engine::GameObject& {
        // The kit is needed for this one call only, so a temporary is enough.
        engine::GameObject& root = SceneKit(_world).object("bubble", nullptr);
        SceneKit::addSprite(root, picture);
        root.addComponent<C_LevelBubbleItem>().mh_trans = &root.transform();
        return root;
    };
}

} // namespace content
