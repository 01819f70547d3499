/*
 * Shows effects by kind index, from lists of kept objects that f_Init fills or, for indices past
 * those kinds, by instantiating a new object each time. Show and IEFinish both end in f_Spawn,
 * which picks an inactive object, restarts its timer and places it. The object's active flag is
 * what marks it as in use, so the timer that deactivates it also gives it back to its list.
 */
#include "game/shell/C_Effector.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include "game/shell/C_EffectTimerHide.h"

#include <string>

namespace {
constexpr int kFireworks = 3;
constexpr int kFireworksLeast = 8;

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
    // Stops at the shorter of the kept kinds and the templates, so a short template list leaves
    // the other lists empty.
    for (size_t index = 0; index < kKeptKinds && index < mmh_effects.size(); ++index) {
        mm_kept[index].reserve(kMadeAhead[index]);
        while (mm_kept[index].size() < kMadeAhead[index]) {
            f_Keep(index);
        }
    }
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
    const int count = engine::Random::range(kFireworksLeast, kFireworksMost + 1);
    // With count 8, n runs from 8 to 1, so count - n gives the start slots 0 to 7.
    for (int n = count; n > 0; --n) {
        // Each firework of a finish takes a kept one after those before it, so the newest
        // is drawn on top.
        f_Spawn(kFireworks,
                {engine::Random::range(8.0f, 12.0f), engine::Random::range(-2.0f, 2.0f), 0},
                static_cast<size_t>(count - n));
        co_await engine::WaitSeconds{engine::Random::range(0.144f, 0.377f)};
    }
}

void C_Effector::f_Spawn(int _index, engine::Vec3 _position, size_t _from) {
    if (_index < 0 || static_cast<size_t>(_index) >= mmh_effects.size()) {
        engine::Log::error("effect " + std::to_string(_index) + " has no template");
        return;
    }
    const auto index = static_cast<size_t>(_index);
    if (index >= kKeptKinds) {
        f_Place(world().instantiate(mmh_effects[index], _position), _position);
        return;
    }
    KeptEffect& effect = f_Idle(index, _from);
    // An effect that has timed out still holds a timer below zero; without the restart its next
    // update would hide it again.
    if (effect.timer) {
        effect.timer->f_Restart();
    }
    f_Place(*effect.object, _position);
}

// Slots before _from are passed over even when idle. If none is free the list grows by one and
// stays that size. Growth past the reserved capacity moves the entries, so use the returned
// reference before the next f_Keep of the same kind.
C_Effector::KeptEffect& C_Effector::f_Idle(size_t _index, size_t _from) {
    std::vector<KeptEffect>& kind = mm_kept[_index];
    for (size_t i = _from; i < kind.size(); ++i) {
        if (!kind[i].object->activeSelf()) {
            return kind[i];
        }
    }
    return f_Keep(_index);
}

C_Effector::KeptEffect& C_Effector::f_Keep(size_t _index) {
    engine::GameObject& effect = world().instantiate(mmh_effects[_index], {});
    // Inactive means free to f_Idle; f_Place activates it when it is shown.
    effect.setActive(false);
    auto* timer = effect.getComponent<C_EffectTimerHide>();
    if (timer) {
        timer->m_keep = true;
    }
    return mm_kept[_index].emplace_back(KeptEffect{&effect, timer});
}

void C_Effector::f_Place(engine::GameObject& _effect, engine::Vec3 _position) {
    _effect.transform().setPosition(_position);
    _effect.transform().setLocalRotationZ(0);
    _effect.setActive(true);
}
