#pragma once
// Base of everything cameras draw: a tint colour and a sorting order, and the draw item
// the renderer makes for a camera. Disabling the component hides it.
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace engine {

struct DrawItem;
enum class DrawKind;

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    // Lower orders are drawn first, under higher ones.
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }

    // Fills what this renderer shows through the camera's view; false, and the item left as
    // it is, when there is nothing. The item is one made earlier, of any kind (see startItem);
    // the drawing order fields are the render system's.
    virtual bool fillDrawItem(const Camera::ViewMapping& view, DrawItem& item) const = 0;

protected:
    void activityChanged() override;
    // Makes the item one of the kind, every field the kind leaves alone as in a new item.
    // Each kind sets the same fields every time, so an item that already is of the kind
    // keeps the others as they are: its last fill started from a new item too.
    static void startItem(DrawItem& item, DrawKind kind);
    // Sets the item's corners to a rectangle in the object's local units, on the screen.
    void setLocalQuad(const Camera::ViewMapping& view, DrawItem& item, Rect local) const;

private:
    friend class RenderSystem;
    size_t m_renderIndex = 0; // place in the render system's list

    Color m_color;
    int m_sortingOrder = 0;
};

} // namespace engine
