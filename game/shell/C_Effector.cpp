#include "game/shell/C_Effector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

#include <string>

namespace {
constexpr int kFireworks = 3;

// How far above the car an effect appears.
float offsetAboveCar(int _index) {
    switch (_index) {
    case 0:
    case 1:
        return 0.1f;
    case 2:
        return 0.5f;
    default:
        return 1.0f;
    }
}
} // namespace

void C_Effector::f_Init() {
    mc_this = this;
}

void C_Effector::Show(int _index, engine::Vec3 _posCarNow) {
    const engine::Vec3 screen =
        mh_cameraMain->worldToScreenPoint({_posCarNow.x, _posCarNow.y + offsetAboveCar(_index), 0});
    const engine::Vec3 world = mh_cameraEffect->screenToWorldPoint(screen);
    f_Spawn(_index, {world.x, world.y, 0});
}

void C_Effector::ShowFinish() {
    startSequence("IEFinish", IEFinish());
}

engine::Sequence C_Effector::IEFinish() {
    for (int n = engine::Random::range(8, 13); n > 0; --n) {
        f_Spawn(kFireworks,
                {engine::Random::range(8.0f, 12.0f), engine::Random::range(-2.0f, 2.0f), 0});
        co_await engine::WaitSeconds{engine::Random::range(0.144f, 0.377f)};
    }
}

void C_Effector::f_Spawn(int _index, engine::Vec3 _position) {
    if (_index < 0 || static_cast<size_t>(_index) >= mmh_effects.size()) {
        engine::Log::error("effect " + std::to_string(_index) + " has no template");
        return;
    }
    engine::GameObject& effect =
        world().instantiate(mmh_effects[static_cast<size_t>(_index)], _position);
    effect.transform().setLocalRotationZ(0);
    effect.setActive(true);
}
