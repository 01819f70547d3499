/*
 * Turns the current world's pointer position into a main-camera ray, casts it and returns the
 * object in the shared hit record, which the next cast writes again.
 */
#include "game/shell/C_GameTouch.h"

#include "engine/input/Pointer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"
#include "game/shell/C_Core.h"

namespace {
constexpr float kTouchDistance = 50.0f;
}

engine::GameObject* C_GameTouch::f_CastPointer() {
    const engine::Vec2 pointer = engine::World::current().pointer().position();
    const engine::Ray ray = engine::Camera::main()->screenPointToRay(pointer);
    engine::Physics::raycast(ray, C_Core::m_hit, kTouchDistance);
    return C_Core::m_hit.object;
}
