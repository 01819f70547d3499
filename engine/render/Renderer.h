#pragma once
// Base of everything cameras draw: a tint colour and a sorting order, and the draw item
// the renderer makes for a camera. Disabling the component hides it.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace engine {

struct DrawItem;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    // Lower orders are drawn first, under higher ones.
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }

    // Fills what this renderer shows through the camera's view; false when there is
    // nothing. The item comes freshly made; the drawing order fields are the render system's.
    virtual bool fillDrawItem(const Camera::ViewMapping& view, DrawItem& item) const = 0;

protected:
    void activityChanged() override;
    // Sets the item's corners to a rectangle in the object's local units, on the screen.
    void setLocalQuad(const Camera::ViewMapping& view, DrawItem& item, Rect local) const;

private:
    friend class RenderSystem;
    size_t m_renderIndex = 0; // place in the render system's list

    Color m_color;
    int m_sortingOrder = 0;
};

} // namespace engine
