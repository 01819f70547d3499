#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RenderSystem.h"

#include <array>

namespace engine {

Renderer::Renderer() {
    scene().system<RenderSystem>().addRenderer(*this);
}

Renderer::~Renderer() {
    scene().system<RenderSystem>().removeRenderer(*this);
}

void Renderer::activityChanged() {
    scene().system<RenderSystem>().activityChanged(*this);
}

void Renderer::setLocalQuad(const Camera::ViewMapping& view, DrawItem& item, Rect local) const {
    const float left = local.x;
    const float right = local.x + local.width;
    const float bottom = local.y;
    const float top = local.y + local.height;
    const std::array<Vec3, 4> localCorners{
        {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}}};
    const Transform& trans = transform();
    item.corners = view.toScreen(
        {trans.transformPoint(localCorners[0]), trans.transformPoint(localCorners[1]),
         trans.transformPoint(localCorners[2]), trans.transformPoint(localCorners[3])});
}

} // namespace engine
