#pragma once
// A small game scene for the shell's tests: the root with C_Core, three tiny screens
// that note their life cycle, the fader's sprite, the sound player with its four named
// sources, the effect spawner, a main and an effects camera, tiny generated clips under
// every sound path and the plug-in's templates. Rebuilt by a scene reload.
#include "engine/audio/AudioSource.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Effector.h"
#include "game/shell/C_Fader.h"
#include "platform/analytics/EventRecorder.h"
#include "tests/support/TestWorld.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shell_test {

// A screen that writes "<name>.<operation>" to the journal and asks for its music when
// it is switched on, as the game's screens do.
struct TestScreen : A_Scena {
    std::string name;
    std::vector<std::string>* journal = nullptr;
    int music = 0;
    std::function<void()> onInit; // extra checks at initialisation

    void f_Init() override;
    A_Scena* f_ActiveOn() override;
    void f_Reset() override;
    void f_ActiveOff() override;
};

class ShellScene {
public:
    ShellScene();

    testing_support::TestWorld t;
    std::vector<std::string> journal;
    std::shared_ptr<platform::analytics::EventRecorder> analytics;

    // Of the scene built last.
    C_Core* core = nullptr;
    TestScreen* menu = nullptr;
    TestScreen* level = nullptr;
    TestScreen* game = nullptr;
    C_Fader* fader = nullptr;
    C_Audio* audio = nullptr;
    C_Effector* effector = nullptr;

    engine::AudioSource& music();
    engine::AudioSource& sound();
    engine::AudioSource& soundLoop();
    size_t eventCount(const std::string& name) const;
    // Steps until the fader is idle again (at most `limit` frames).
    void stepUntilFaded(int limit = 400);

private:
    void build(engine::World& world);
};

} // namespace shell_test
