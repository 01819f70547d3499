#pragma once
// Spawns the race's short visual effects (diamond pick-up, crash, finish fireworks)
// from designer-made templates. The effects are drawn by a second camera, so a position
// seen by the main camera is carried over through the screen point. The race's effects
// are made ahead, hidden, when the effector is initialised and kept: a shown effect
// whose lifetime is up is hidden again, and the next show of that kind uses an idle one,
// so a race does not make scene objects.
#include "engine/base/Math.h"
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/world/World.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {
class Camera;
}
class C_EffectTimerHide;

class C_Effector : public engine::Component {
public:
    static inline engine::ProcessStatic<C_Effector*> mc_this{nullptr};

    // Designer-set.
    engine::Camera* mh_cameraMain = nullptr;
    engine::Camera* mh_cameraEffect = nullptr;
    // 0 green diamond, 1 other diamond, 2 crash, 3 finish fireworks.
    std::vector<engine::Template> mmh_effects;

    // Publishes the effector and makes the kept effects ahead.
    void f_Init();
    // Spawns effect _index just above the car position seen by the main camera.
    void Show(int _index, engine::Vec3 _posCarNow);
    // Starts the finish fireworks (sequence IEFinish).
    void ShowFinish();
    engine::Sequence IEFinish();

private:
    struct KeptEffect {
        engine::GameObject* object;
        C_EffectTimerHide* timer; // null for an effect that stays once shown
    };
    // The most fireworks one finish shows.
    static constexpr int kFireworksMost = 12;
    // How many of each kind are made ahead, as many as the game shows at once: the
    // diamonds of a bot car's eight items, a crash into each of the two bot cars on the
    // road, every firework of a finish.
    static constexpr std::array<size_t, 4> kMadeAhead{8, 8, 2, kFireworksMost};
    static constexpr size_t kKeptKinds = kMadeAhead.size();

    // _from: the first kept effect of the kind that may be used.
    void f_Spawn(int _index, engine::Vec3 _position, size_t _from = 0);
    KeptEffect& f_Idle(size_t _index, size_t _from);
    KeptEffect& f_Keep(size_t _index);
    static void f_Place(engine::GameObject& _effect, engine::Vec3 _position);

    std::array<std::vector<KeptEffect>, kKeptKinds> mm_kept;
};
