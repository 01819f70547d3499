#pragma once
// Cameras and renderers of the world; builds one draw list per camera each frame, for a
// backend to draw in list order. A camera draws the enabled renderers of active objects
// whose layer is in its culling mask. Reuses its storage, so a steady scene does not
// allocate.
#include "engine/render/DrawList.h"

#include <vector>

namespace engine {

class Camera;
class Renderer;

class RenderSystem {
public:
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    void addRenderer(Renderer& renderer);
    void removeRenderer(Renderer& renderer);
    // In creation order.
    const std::vector<Camera*>& cameras() const { return m_cameras; }

    // Builds the draw lists of the enabled cameras of active objects.
    void renderFrame();
    // One list per such camera, in ascending depth (the first created wins a tie).
    const std::vector<DrawList>& drawLists() const { return m_lists; }

private:
    struct OrderedCamera {
        const Camera* camera;
        size_t sequence;
    };
    void buildList(const Camera& camera, DrawList& list) const;

    std::vector<Camera*> m_cameras;
    std::vector<Renderer*> m_renderers;
    std::vector<OrderedCamera> m_ordered;
    std::vector<DrawList> m_lists;
};

} // namespace engine
