#pragma once
// Draws a unit quad centred on its object (its size comes from the transform's scale)
// with a material; the material's texture offset and tiling move and repeat the texture.
// The colour is the renderer's colour times the material's.
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // The renderer's own copy: changing it changes only this renderer.
    Material& material() { return m_material; }
    const Material& material() const { return m_material; }
    void setMaterial(const Material& material) { m_material = material; }

    bool fillDrawItem(const Camera::ViewMapping& view, DrawItem& item) const override;

private:
    Material m_material;
};

} // namespace engine
