#pragma once
// An orthographic camera looking along +z, centred on its object's position; the view
// is axis-aligned (the object's rotation is not used). It shows orthographicSize world
// units above and below its centre and aspect() times that to each side, across the
// whole screen. Screen points are pixels with the origin at the bottom left, like the
// pointer; viewport points run from 0 to 1 across the screen.
#include "engine/base/Math.h"
#include "engine/core/Component.h"

#include <array>
#include <cstdint>

namespace engine {

struct Ray;
class Screen;

enum class CameraClearFlags { SolidColor, DepthOnly };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The enabled camera of the first active object tagged "MainCamera"; null when none.
    static Camera* main();

    // Half the height of the view in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void setOrthographicSize(float size) { m_orthographicSize = size; }
    // Screen width / height.
    float aspect() const;
    // Cameras draw in ascending depth, later ones over earlier ones.
    float depth() const { return m_depth; }
    void setDepth(float depth) { m_depth = depth; }
    // One bit per object layer; all layers by default.
    void setCullingMask(uint32_t mask) { m_cullingMask = mask; }
    bool seesLayer(int layer) const;
    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(Color color) { m_backgroundColor = color; }
    // A solid-colour camera clears the screen first; a depth-only one draws over it.
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void setClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }

    // z of a world point = camera z + the given z (the depth in front of the camera).
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // Starts at the world point on the camera's plane and runs along +z.
    Ray screenPointToRay(Vec2 screen) const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    // The camera's view at this moment, for mapping many world points in a row.
    struct ViewMapping {
        Vec3 centre;
        float halfWidth = 1;
        float halfHeight = 1;
        Vec2 screenSize;
        Vec3 toViewport(Vec3 world) const;
        Vec3 toScreen(Vec3 world) const;
        // Four points at once, their x and y in lanes, each placed exactly as toScreen places
        // it (z left out).
        using Lanes = float __attribute__((vector_size(16)));
        std::array<Vec2, 4> toScreen(Lanes worldX, Lanes worldY) const;
        float pixelsPerUnit() const { return screenSize.y / (2 * halfHeight); }
    };
    ViewMapping viewMapping() const;

private:
    Vec2 screenSize() const;

    const Screen& m_screen; // its world's, looked up once: every view mapping reads it
    float m_orthographicSize = 1;
    float m_depth = 0;
    uint32_t m_cullingMask = ~0u;
    Color m_backgroundColor{0, 0, 0, 1};
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
};

} // namespace engine
