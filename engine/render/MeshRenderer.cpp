#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawItem.h"
#include "engine/render/Image.h"

namespace engine {
namespace {
Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Texture space runs upwards from the bottom of the picture: the quad's bottom edge shows
// row offset.y, its top edge offset.y + tiling.y.
UvRect tiledUv(const Material& m) {
    return {m.textureOffset.x, 1 - (m.textureOffset.y + m.tiling.y), m.textureOffset.x + m.tiling.x,
            1 - m.textureOffset.y};
}
} // namespace

bool MeshRenderer::fillDrawItem(const Camera::ViewMapping& view, DrawItem& item) const {
    startItem(item, DrawKind::Mesh);
    item.color = multiply(color(), m_material.color);
    item.image = m_material.image.get();
    item.imageId = item.image ? item.image->id() : 0;
    item.uv = tiledUv(m_material);
    item.repeat = true;
    setLocalQuad(view, item, {-0.5f, -0.5f, 1, 1});
    return true;
}

} // namespace engine
