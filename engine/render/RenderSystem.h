#pragma once
// Cameras and renderers of the world; one draw list per camera each frame, for a
// backend to draw in list order. The lists are built when first asked for after a
// frame, so a headless run that draws nothing pays nothing for them. A camera draws the enabled
// renderers of active objects whose layer is in its culling mask. Reuses its storage, so a steady
// scene does not allocate.
#include "engine/render/DrawList.h"

#include <cstdint>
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
    // The renderer became, or stopped being, active and enabled.
    void activityChanged(const Renderer& renderer);
    // In creation order.
    const std::vector<Camera*>& cameras() const { return m_cameras; }

    // Ends a frame: the next drawLists() call builds them afresh.
    void renderFrame();
    // One list per enabled camera of an active object, in ascending depth (the first
    // created wins a tie).
    const std::vector<DrawList>& drawLists() const;

private:
    struct OrderedCamera {
        const Camera* camera;
        size_t sequence;
    };
    // Drawing order of one renderer's item: the renderers a camera sees are put in order
    // first, then their items are made in place in the list.
    struct OrderKey {
        uint64_t rank;     // sorting order and distance in one number, see rankOf
        uint32_t sequence; // the renderer's place in m_renderers
        int sortingOrder;
        float z;
    };
    static uint64_t rankOf(int sortingOrder, float z);
    void build() const;
    void buildList(const OrderedCamera& camera, DrawList& list) const;
    void orderRenderers(const Camera& camera, std::vector<OrderKey>& keys) const;
    void addKey(const Camera& camera, size_t index, std::vector<OrderKey>& keys) const;
    bool activeBit(size_t index) const;
    void setActiveBit(size_t index, bool active);

    std::vector<Camera*> m_cameras;
    std::vector<Renderer*> m_renderers;
    // One bit per renderer, set while it is active and enabled: a list visits only those.
    std::vector<uint64_t> m_activeBits;
    // Per camera, beside m_cameras: the keys of its last list, in drawing order. Emptied when
    // a renderer is removed, as the places of those after it change.
    mutable std::vector<std::vector<OrderKey>> m_cameraKeys;
    mutable std::vector<OrderKey> m_lastKeys;
    // One bit per renderer already given a key in the list being ordered.
    mutable std::vector<uint64_t> m_keyedBits;
    mutable std::vector<OrderedCamera> m_ordered;
    mutable std::vector<DrawList> m_lists;
    mutable bool m_stale = true;
};

} // namespace engine
