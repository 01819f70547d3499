#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItem.h"
#include "engine/render/RenderSystem.h"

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

// The corners in lanes, top left, top right, bottom right, bottom left; each placed as
// Transform::transformPoint places a point.
namespace {
// Rare in a steady scene: kept out of line, so that the fills stay small.
[[gnu::cold]] void makeNewItem(DrawItem& item, DrawKind kind) {
    item = DrawItem{};
    item.kind = kind;
}
} // namespace

void Renderer::startItem(DrawItem& item, DrawKind kind) {
    if (item.kind != kind) {
        makeNewItem(item, kind);
    }
}

void Renderer::setLocalQuad(const Camera::ViewMapping& view, DrawItem& item, Rect local) const {
    using Lanes = Camera::ViewMapping::Lanes;
    const float right = local.x + local.width;
    const float top = local.y + local.height;
    const Lanes x{local.x, right, right, local.x};
    const Lanes y{top, top, local.y, local.y};
    const Transform::PlaneMapping m = transform().planeToWorld();
    item.corners = view.toScreen(m.xx * x + m.xy * y + m.tx, m.yx * x + m.yy * y + m.ty);
}

} // namespace engine
