#include "game/shell/C_Effector.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"

#include "game/shell/C_EffectTimerHide.h"

#include <algorithm>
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

void C_Effector::update() {
    const float step = engine::Clock::deltaTime();
    for (auto& kind : mm_kept) {
        for (KeptEffect& kept : kind) {
            if (!kept.object->activeSelf() || kept.lifetime < 0.0f) {
                continue;
            }
            kept.timeLeft -= step;
            if (kept.timeLeft < 0.0f) {
                kept.object->setActive(false);
            }
        }
    }
}

void C_Effector::f_Spawn(int _index, engine::Vec3 _position) {
    if (_index < 0 || static_cast<size_t>(_index) >= mmh_effects.size()) {
        engine::Log::error("effect " + std::to_string(_index) + " has no template");
        return;
    }
    const auto index = static_cast<size_t>(_index);
    if (index >= kKeptKinds) {
        f_Place(f_Make(index, _position), _position);
        return;
    }
    std::vector<KeptEffect>& kind = mm_kept[index];
    auto idle = std::find_if(kind.begin(), kind.end(),
                             [](const KeptEffect& kept) { return !kept.object->activeSelf(); });
    if (idle == kind.end()) {
        engine::GameObject& effect = f_Make(index, _position);
        // The effector hides this one itself, so that it can be shown again.
        auto* timer = effect.getComponent<C_EffectTimerHide>();
        if (timer) {
            timer->setEnabled(false);
        }
        kind.push_back({&effect, timer ? timer->m_period : -1.0f, 0.0f});
        idle = kind.end() - 1;
    }
    idle->timeLeft = idle->lifetime;
    f_Place(*idle->object, _position);
}

engine::GameObject& C_Effector::f_Make(size_t _index, engine::Vec3 _position) {
    return world().instantiate(mmh_effects[_index], _position);
}

void C_Effector::f_Place(engine::GameObject& _effect, engine::Vec3 _position) {
    _effect.transform().setPosition(_position);
    _effect.transform().setLocalRotationZ(0);
    _effect.setActive(true);
}
