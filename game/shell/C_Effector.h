#pragma once
// Spawns the race's short visual effects (diamond pick-up, crash, finish fireworks)
// from designer-made templates. The effects are drawn by a second camera, so a position
// seen by the main camera is carried over through the screen point. The race's effects
// (diamonds, crash) are kept once made: a shown effect whose lifetime is up is hidden,
// and the next show of that kind uses it again, so a race does not make scene objects.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessStatic.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

#include <array>
#include <vector>

namespace engine {
class Camera;
}

class C_Effector : public engine::Component {
public:
    static inline engine::ProcessStatic<C_Effector*> mc_this{nullptr};

    // Designer-set.
    engine::Camera* mh_cameraMain = nullptr;
    engine::Camera* mh_cameraEffect = nullptr;
    // 0 green diamond, 1 other diamond, 2 crash, 3 finish fireworks.
    std::vector<engine::Template> mmh_effects;

    void f_Init();
    // Spawns effect _index just above the car position seen by the main camera.
    void Show(int _index, engine::Vec3 _posCarNow);
    // Starts the finish fireworks (sequence IEFinish).
    void ShowFinish();
    engine::Sequence IEFinish();

    // Hides the kept effects whose lifetime is up.
    void update() override;

private:
    struct KeptEffect {
        engine::GameObject* object;
        float lifetime; // the template's, below zero for one that stays
        float timeLeft;
    };
    static constexpr size_t kKeptKinds = 3;

    void f_Spawn(int _index, engine::Vec3 _position);
    engine::GameObject& f_Make(size_t _index, engine::Vec3 _position);
    static void f_Place(engine::GameObject& _effect, engine::Vec3 _position);

    std::array<std::vector<KeptEffect>, kKeptKinds> mm_kept;
};
