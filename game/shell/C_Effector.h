#pragma once
// Spawns the race's short visual effects (diamond pick-up, crash, finish fireworks)
// from designer-made templates. The effects are drawn by a second camera, so a position
// seen by the main camera is carried over through the screen point.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessStatic.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"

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

private:
    void f_Spawn(int _index, engine::Vec3 _position);
};
