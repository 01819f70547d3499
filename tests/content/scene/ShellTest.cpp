/*
 * Checks what lies over all the screens: the fader, the sound sources, and the effects with a
 * camera of their own. Each test builds a scene and reaches these parts through C_Core, C_Effector
 * or an object's name. The view tests map corners between viewport and world coordinates, so they
 * follow what a camera really shows instead of comparing sizes. The last test also lets the
 * scene's time run, to see effects disappear.
 */
#include "tests/content/scene/ContentScene.h"

#include "content/scene/EffectTemplates.h"
#include "content/scene/SceneNames.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_EffectTimerHide.h"
#include "game/shell/C_Effector.h"
#include "game/shell/C_Fader.h"

#include <gtest/gtest.h>

#include <string>

namespace content_test {
namespace {

namespace names = content::names;

// The largest zoom of the race camera: half-height 1 + 1.5 at top speed.
constexpr float kWidestZoom = 2.5f;

// The fader's rectangle is worked out once, before the zoom changes, so a single fixed size has to
// be enough for both the narrowest and the widest view.
TEST(SceneShell, FaderCoversTheWholeViewAtEveryZoom) {
    ContentScene scene;
    const engine::SpriteRenderer& fader = *C_Core::mc_this->mc_fader->m_spRen;
    const engine::Vec3 centre = fader.transform().position();
    const engine::Vec3 scale = fader.transform().lossyScale();
    const engine::Vec2 size = fader.sprite()->worldSize();
    // Built from the lower left corner, taking the sprite's pivot to be its middle. A picture 2
    // wide at scale 3 around x = 0 would cover -3 to 3.
    const engine::Rect covered{centre.x - size.x * scale.x / 2, centre.y - size.y * scale.y / 2,
                               size.x * scale.x, size.y * scale.y};
    engine::Camera& camera = scene.mainCamera();
    for (float zoom : {1.0f, kWidestZoom}) {
        camera.setOrthographicSize(zoom);
        // Viewport corners run from 0 to 1 on both axes. View and fader are both upright
        // rectangles, so four corners inside mean the whole view is inside.
        for (engine::Vec3 corner : {engine::Vec3{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}) {
            const engine::Vec3 world = camera.viewportToWorldPoint(corner);
            EXPECT_TRUE(covered.contains({world.x, world.y})) << zoom;
        }
    }
}

// Drawn last: the highest sorting order, and nearer the camera than anything else.
TEST(SceneShell, FaderLiesInFrontOfEverything) {
    ContentScene scene;
    const engine::SpriteRenderer& fader = *C_Core::mc_this->mc_fader->m_spRen;
    // Lying in front of everything, it has to start fully transparent or it would hide the scene.
    EXPECT_EQ(fader.color().a, 0.0f);
    for (const auto& object : scene.t.world().objects()) {
        const auto* renderer = object->getComponent<engine::Renderer>();
        // The fader is left out because it cannot be in front of itself, and both comparisons
        // below are strict. Objects that draw nothing have no order to compare.
        if (!renderer || renderer == &fader) {
            continue;
        }
        EXPECT_LT(renderer->sortingOrder(), fader.sortingOrder()) << object->name();
        // A smaller z is nearer the camera, so everything else must have the larger one.
        EXPECT_GT(renderer->transform().position().z, fader.transform().position().z)
            << object->name();
    }
}

TEST(SceneShell, NamedSoundSourcesAndTheirRepeat) {
    const struct {
        const char* name;
        bool loop;
    } cases[] = {
        {"au_music", true}, {"au_sound", false}, {"au_sound2", false}, {"au_soundLoop", true}};
    ContentScene scene;
    for (const auto& c : cases) {
        const auto* source = scene.object(c.name).getComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr) << c.name;
        EXPECT_EQ(source->loop(), c.loop) << c.name;
        EXPECT_GT(source->volume(), 0.0f) << c.name;
    }
    // Already known to exist, as the loop above asserted it. No step is made before the check, so
    // the music must be playing as soon as the scene is built.
    const auto* music = scene.object("au_music").getComponent<engine::AudioSource>();
    EXPECT_TRUE(music->isPlaying());
}

TEST(SceneShell, EffectsCameraSeesTheFireworksAreaAndOnlyTheEffects) {
    ContentScene scene;
    const engine::Camera& effects = *C_Effector::mc_this->mh_cameraEffect;
    const engine::Camera& main = scene.mainCamera();
    // The corners of a 4 by 4 area around (10, 0), the same spot where the next test places its
    // effects.
    for (engine::Vec3 corner : {engine::Vec3{8, -2, 0}, {12, -2, 0}, {8, 2, 0}, {12, 2, 0}}) {
        const engine::Vec3 viewport = effects.worldToViewportPoint(corner);
        EXPECT_GE(viewport.x, 0.0f);
        EXPECT_LE(viewport.x, 1.0f);
        EXPECT_GE(viewport.y, 0.0f);
        EXPECT_LE(viewport.y, 1.0f);
    }
    // The layers are split both ways, so that an effect is not drawn a second time by the main
    // camera, nor the default layer by this one.
    EXPECT_TRUE(effects.seesLayer(content::EffectTemplates::kEffectsLayer));
    EXPECT_FALSE(effects.seesLayer(0));
    EXPECT_FALSE(main.seesLayer(content::EffectTemplates::kEffectsLayer));
    // Coming later and clearing only depth, the effects go on top of the main camera's picture
    // instead of wiping it.
    EXPECT_GT(effects.depth(), main.depth());
    EXPECT_EQ(effects.clearFlags(), engine::CameraClearFlags::DepthOnly);
}

TEST(SceneShell, EveryEffectShowsOnTheEffectsLayerAndGoesWhenItsTimeIsUp) {
    ContentScene scene;
    const C_Effector& effector = *C_Effector::mc_this;
    ASSERT_EQ(effector.mmh_effects.size(), 4u);
    for (size_t i = 0; i < effector.mmh_effects.size(); ++i) {
        engine::GameObject& effect =
            scene.t->instantiate(effector.mmh_effects[i], {10.0f, 0.0f, 0.0f});
        // Copied while the effect exists: it is expected to be gone after the wait, so from then
        // on it can only be looked up by name.
        const std::string name = effect.name();
        EXPECT_EQ(effect.layer(), content::EffectTemplates::kEffectsLayer) << i;
        const auto* timer = effect.getComponent<C_EffectTimerHide>();
        ASSERT_NE(timer, nullptr) << i;
        EXPECT_GT(timer->m_period, 0.0f) << i;
        // Shows that the name can be found at all; without this, finding nothing later would prove
        // little.
        EXPECT_NE(scene.t->find(name), nullptr);
        // The extra 0.1 s carries the clock past the end of the period: a period of 2 s would be
        // given 2.1 s.
        scene.t.stepSeconds(timer->m_period + 0.1f);
        EXPECT_EQ(scene.t->find(name), nullptr) << i;
    }
}

} // namespace
} // namespace content_test
