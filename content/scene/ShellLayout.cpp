/*
 * Builds the persistent frame around the screens: a root object with C_Core, two cameras, sound
 * sources, an effect spawner and a fader. Each build step receives the same Parts, reads what
 * earlier steps put there and adds its own results. The cameras must therefore exist before the
 * effector, which takes pointers to both. Audio, effector and fader hang under the root and
 * register themselves in the core's fields, so the core has to be there before them.
 */
#include "content/scene/ShellLayout.h"

#include "content/art/Art.h"
#include "content/scene/EffectTemplates.h"
#include "content/scene/SceneKit.h"
#include "content/scene/SceneNames.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Effector.h"
#include "game/shell/C_Fader.h"

#include <string>

namespace content {

namespace {

constexpr float kCameraZ = -10.0f;
// Stands 10 units to the right of the main camera, centred on the x range 8 to 12. With a half
// height of 3.6 on a 9:16 screen the half width is 3.6 * 9 / 16 = 2.025, so the view runs from x
// 7.975 to 12.025.
constexpr engine::Vec3 kEffectCameraPosition{10.0f, 0.0f, kCameraZ};
// One bit for the effects layer. The main camera gets the complement and the effects camera the
// mask itself, so a layer is drawn by one of the two and not by both.
constexpr uint32_t kEffectsMask = 1u << EffectTemplates::kEffectsLayer;
constexpr engine::Color kSky{0.16f, 0.42f, 0.2f, 1.0f};
// Large enough for the race camera zoomed out all the way.
constexpr engine::Vec3 kFaderScale{6.0f, 6.0f, 1.0f};

struct SourceSetting {
    std::string_view name;
    bool loop;
    float volume;
};

// The names become the names of the source objects under "Audio". The two looping entries are the
// music and the sustained sound; the other two play through once.
constexpr SourceSetting kSources[] = {
    {"au_music", true, 0.5f},
    {"au_sound", false, 1.0f},
    {"au_sound2", false, 1.0f},
    {"au_soundLoop", true, 0.7f},
};

engine::Camera& addCamera(const SceneKit& _kit, std::string_view _name, engine::Vec3 _position) {
    return _kit.object(std::string(_name), nullptr, _position).addComponent<engine::Camera>();
}

} // namespace

ShellLayout::Parts ShellLayout::build(const SceneKit& _kit) {
    Parts parts;
    // The root's component comes first, so the start-up runs before any screen's frame.
    parts.root = &_kit.object(std::string(names::kCore), nullptr);
    parts.core = &parts.root->addComponent<C_Core>();
    buildCameras(_kit, parts);
    buildAudio(_kit, parts);
    buildEffector(_kit, parts);
    buildFader(_kit, parts);
    return parts;
}

void ShellLayout::buildCameras(const SceneKit& _kit, Parts& _parts) {
    engine::Camera& main = addCamera(_kit, names::kMainCamera, {0.0f, 0.0f, kCameraZ});
    main.gameObject().setTag("MainCamera");
    main.setOrthographicSize(1.0f);
    main.setBackgroundColor(kSky);
    main.setCullingMask(~kEffectsMask);

    engine::Camera& effect = addCamera(_kit, names::kEffectCamera, kEffectCameraPosition);
    effect.setOrthographicSize(kEffectCameraSize);
    effect.setDepth(1.0f);
    // Clearing depth alone keeps the colours already on the screen, so the effects appear over the
    // race picture and not on a plain background.
    effect.setClearFlags(engine::CameraClearFlags::DepthOnly);
    effect.setCullingMask(kEffectsMask);

    _parts.mainCamera = &main;
    _parts.effectCamera = &effect;
}

void ShellLayout::buildAudio(const SceneKit& _kit, Parts& _parts) {
    engine::GameObject& object = _kit.object("Audio", _parts.root);
    for (const SourceSetting& setting : kSources) {
        auto& source =
            _kit.object(std::string(setting.name), &object).addComponent<engine::AudioSource>();
        source.setLoop(setting.loop);
        source.setVolume(setting.volume);
    }
    // The player sits on the parent of the sources and is added once they all exist.
    _parts.core->mc_audio = &object.addComponent<C_Audio>();
}

void ShellLayout::buildEffector(const SceneKit& _kit, Parts& _parts) {
    auto& effector = _kit.object("Effector", _parts.root).addComponent<C_Effector>();
    effector.mh_cameraMain = _parts.mainCamera;
    effector.mh_cameraEffect = _parts.effectCamera;
    const engine::Resources& resources = _kit.world().resources();
    for (std::string_view path : EffectTemplates::kEffectPaths) {
        // A missing template is logged and skipped, so the start-up goes on. The list then has no
        // gap: the effects after it move down one index from their place in kEffectPaths.
        if (const engine::Template* source = resources.findTemplate(path)) {
            effector.mmh_effects.push_back(*source);
        } else {
            engine::Log::error("no effect template " + std::string(path));
        }
    }
    _parts.core->mc_effector = &effector;
}

void ShellLayout::buildFader(const SceneKit& _kit, Parts& _parts) {
    engine::GameObject& object =
        _kit.object(std::string(names::kFader), _parts.root, {0.0f, 0.0f, kFaderZ});
    object.transform().setLocalScale(kFaderScale);
    // Starts fully transparent (alpha 0), so activating the object does not by itself darken the
    // screen.
    engine::SpriteRenderer& sprite =
        SceneKit::addSprite(object, Art::white(), {0.0f, 0.0f, 0.0f, 0.0f});
    sprite.setSortingOrder(kFaderOrder);
    auto& fader = object.addComponent<C_Fader>();
    fader.m_spRen = &sprite;
    // Comes after the component and its sprite are set up. The pointer stored in the core below is
    // a direct way to reach the fader while its object is inactive.
    object.setActive(false);
    _parts.core->mc_fader = &fader;
}

} // namespace content
