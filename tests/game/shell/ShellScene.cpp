/*
 * ShellScene builds a small scene around C_Core for the shell's tests and keeps pointers to its
 * parts. The constructor prepares the event sink, clips and templates, registers build as the
 * scene builder and then loads the scene. Each build creates new objects and overwrites the
 * pointers, while the journal and the analytics recorder carry on across reloads. The TestScreen
 * methods write to that journal, so a test can read the order in which screens were initialised,
 * switched and reset.
 */
#include "tests/game/shell/ShellScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "platform/analytics/EventLogger.h"
#include "plugin/PluginTemplates.h"
#include "tests/support/SceneFixtures.h"

#include <algorithm>

namespace shell_test {

namespace {

// The object name matters: the accessors for music, sound and soundLoop find their source by it.
engine::AudioSource& addSource(engine::World& world, engine::GameObject& parent, const char* name,
                               bool loop) {
    auto& source = world.createObject(name, &parent).addComponent<engine::AudioSource>();
    source.setLoop(loop);
    return source;
}

engine::Camera& addCamera(engine::World& world, const char* name, engine::Vec3 position) {
    engine::GameObject& object = world.createObject(name);
    object.transform().setPosition(position);
    return object.addComponent<engine::Camera>();
}

} // namespace

void TestScreen::f_Init() {
    // The journal pointer is used without a check, so it must be set before the screen is
    // initialised; build does so right after adding the component.
    journal->push_back(name + ".init");
    // Calling an empty std::function would throw, and most screens have no extra check.
    if (onInit) {
        onInit();
    }
}

A_Scena* TestScreen::f_ActiveOn() {
    journal->push_back(name + ".on");
    // Music is requested before the base class switches the screen on.
    C_Audio::f_PlayMusic(music);
    return A_Scena::f_ActiveOn();
}

void TestScreen::f_Reset() {
    journal->push_back(name + ".reset");
}

void TestScreen::f_ActiveOff() {
    journal->push_back(name + ".off");
    A_Scena::f_ActiveOff();
}

ShellScene::ShellScene() : analytics(std::make_shared<platform::analytics::EventRecorder>()) {
    // Set before the scene is loaded, so events logged while it starts up are recorded too.
    platform::analytics::EventLogger::setSink(analytics);
    engine::Resources& resources = t->resources();
    // Half a second for each sound, thirty for each track, at 1000 samples per second.
    testing_support::addSilentClips(resources, C_Audio::kClipPaths, 500, 1000);
    testing_support::addSilentClips(resources, C_Audio::kMusicPaths, 30000, 1000);
    PluginTemplates::Register(resources);
    // The builder keeps a pointer to this object and may run again on a reload, so the ShellScene
    // must stay at the same address while its world is in use.
    t->setSceneBuilder([this](engine::World& world) { build(world); });
    t->loadScene();
}

// Pointers copied from the members before a reload still refer to the old scene; read them again
// afterwards.
void ShellScene::build(engine::World& world) {
    engine::Camera& mainCamera = addCamera(world, "Main Camera", {0, 0, -10});
    mainCamera.gameObject().setTag("MainCamera");
    engine::Camera& effectCamera = addCamera(world, "Effect Camera", {10, 0, -10});
    effectCamera.setOrthographicSize(2);

    engine::GameObject& root = world.createObject("core");
    engine::GameObject& sounds = world.createObject("sounds", &root);
    addSource(world, sounds, "au_music", true);
    addSource(world, sounds, "au_sound", false);
    addSource(world, sounds, "au_sound2", false);
    addSource(world, sounds, "au_soundLoop", true);
    // Added after its four named sources exist as children of the same object.
    audio = &sounds.addComponent<C_Audio>();

    effector = &world.createObject("effector", &root).addComponent<C_Effector>();
    effector->mh_cameraMain = &mainCamera;
    effector->mh_cameraEffect = &effectCamera;

    // Addresses of the member pointers, so one loop can create the three screens and store each in
    // its own member.
    TestScreen** screens[] = {&menu, &level, &game};
    const char* names[] = {"menu", "level", "game"};
    for (int i = 0; i < 3; ++i) {
        TestScreen& screen = world.createObject(names[i], &root).addComponent<TestScreen>();
        screen.name = names[i];
        screen.journal = &journal;
        // Index 2 is the game screen, which asks for track 1; menu and level share track 0.
        screen.music = i == 2 ? 1 : 0;
        *screens[i] = &screen;
    }

    engine::GameObject& faderObject = world.createObject("fader", &root);
    auto& sprite = faderObject.addComponent<engine::SpriteRenderer>();
    sprite.setColor({0, 0, 0, 0});
    sprite.setSortingOrder(1000);
    fader = &faderObject.addComponent<C_Fader>();
    fader->m_spRen = &sprite;
    // The fader starts switched off, which is also the state stepUntilFaded waits for.
    faderObject.setActive(false);

    // Comes last, when every part it refers to has been created.
    core = &root.addComponent<C_Core>();
    core->mc_menu = menu;
    core->mc_level = level;
    core->mc_game = game;
    core->mc_fader = fader;
    core->mc_audio = audio;
    core->mc_effector = effector;
}

engine::AudioSource& ShellScene::music() {
    // Looked up on each call, so after a reload it yields the source of the current scene. A
    // missing object would be a null dereference.
    return *t.world().find("au_music")->getComponent<engine::AudioSource>();
}
engine::AudioSource& ShellScene::sound() {
    return *t.world().find("au_sound")->getComponent<engine::AudioSource>();
}
engine::AudioSource& ShellScene::soundLoop() {
    return *t.world().find("au_soundLoop")->getComponent<engine::AudioSource>();
}

size_t ShellScene::eventCount(const std::string& name) const {
    const auto& events = analytics->events();
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
}

// Reaching the limit is not reported as a failure, so a caller that depends on the end of the fade
// has to check it. With the fader already off, no frame is stepped.
void ShellScene::stepUntilFaded(int limit) {
    const engine::GameObject& faderObject = fader->gameObject();
    for (int i = 0; i < limit && faderObject.activeSelf(); ++i) {
        t.step();
    }
}

} // namespace shell_test
