/*
 * Converts points between world, viewport and screen, with the viewport as the middle step in both
 * directions. The way out of the world goes through a ViewMapping, a snapshot of centre, half
 * extents and screen size; the way back reads the camera directly. Both must use the same half
 * extents to stay inverses. A camera adds itself to the RenderSystem of its scene when built and
 * removes itself when destroyed, and main() searches that system's list.
 */
#include "engine/render/Camera.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Ray.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera::Camera() : m_screen(scene().system<Screen>()) {
    scene().system<RenderSystem>().addCamera(*this);
}

Camera::~Camera() {
    scene().system<RenderSystem>().removeCamera(*this);
}

Camera* Camera::main() {
    for (Camera* camera : Scene::current().system<RenderSystem>().cameras()) {
        // A tagged camera that is disabled or inactive is passed over, so a later one in the list
        // can be chosen.
        if (camera->isActiveAndEnabled() && camera->gameObject().tag() == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

Vec2 Camera::screenSize() const {
    return {m_screen.width(), m_screen.height()};
}

float Camera::aspect() const {
    const Vec2 size = screenSize();
    return size.x / size.y;
}

bool Camera::seesLayer(int layer) const {
    // The range is tested first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined. A layer outside 0 to 31 is unseen even with a full mask.
    return layer >= 0 && layer < 32 && ((m_cullingMask >> layer) & 1u) != 0;
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    const Vec3 centre = transform().position();
    const float halfHeight = m_orthographicSize;
    const float halfWidth = halfHeight * aspect();
    // Stretches 0..1 to -1..1 and scales by the half extents. With size 5 and aspect 2, viewport
    // (0.75, 0.25) lies 5 right of the centre and 2.5 below it.
    return {centre.x + (viewport.x * 2 - 1) * halfWidth,
            centre.y + (viewport.y * 2 - 1) * halfHeight, centre.z + viewport.z};
}

// The values are copied, so a mapping does not follow a camera that moves or resizes afterwards;
// take a new one then.
Camera::ViewMapping Camera::viewMapping() const {
    return {transform().position(), m_orthographicSize * aspect(), m_orthographicSize,
            screenSize()};
}

Vec3 Camera::ViewMapping::toViewport(Vec3 world) const {
    // The inverse of viewportToWorldPoint: 5 units right of the centre with a half width of 10
    // gives (0.5 + 1) * 0.5 = 0.75.
    return {((world.x - centre.x) / halfWidth + 1) * 0.5f,
            ((world.y - centre.y) / halfHeight + 1) * 0.5f, world.z - centre.z};
}

Vec3 Camera::ViewMapping::toScreen(Vec3 world) const {
    const Vec3 viewport = toViewport(world);
    return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.z};
}

std::array<Vec2, 4> Camera::ViewMapping::toScreen(Lanes worldX, Lanes worldY) const {
    // Keeps the order of operations of toViewport followed by the scalar toScreen. Regrouping the
    // factors could round differently and break the match between the two.
    const Lanes screenX = ((worldX - centre.x) / halfWidth + 1.0f) * 0.5f * screenSize.x;
    const Lanes screenY = ((worldY - centre.y) / halfHeight + 1.0f) * 0.5f * screenSize.y;
    return {{{screenX[0], screenY[0]},
             {screenX[1], screenY[1]},
             {screenX[2], screenY[2]},
             {screenX[3], screenY[3]}}};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    return viewMapping().toViewport(world);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec2 size = screenSize();
    // Only x and y are divided by the screen size; z is a world distance and passes through
    // unchanged.
    return viewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewMapping().toScreen(world);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    return {screenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}};
}

float Camera::pixelsPerUnit() const {
    // A screen 600 pixels high with size 5 shows 10 units, so 60 pixels per unit.
    return viewMapping().pixelsPerUnit();
}

} // namespace engine
