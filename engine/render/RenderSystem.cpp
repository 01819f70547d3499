#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {
bool drawnBefore(const DrawItem& a, const DrawItem& b) {
    // Greater z lies further away and is drawn first.
    return std::tuple(a.sortingOrder, -a.z, a.sequence) <
           std::tuple(b.sortingOrder, -b.z, b.sequence);
}
} // namespace

void RenderSystem::addCamera(Camera& camera) {
    m_cameras.push_back(&camera);
}
void RenderSystem::removeCamera(Camera& camera) {
    std::erase(m_cameras, &camera);
}
void RenderSystem::addRenderer(Renderer& renderer) {
    m_renderers.push_back(&renderer);
}
void RenderSystem::removeRenderer(Renderer& renderer) {
    std::erase(m_renderers, &renderer);
}

void RenderSystem::renderFrame() {
    m_stale = true;
}

const std::vector<DrawList>& RenderSystem::drawLists() const {
    if (m_stale) {
        m_stale = false;
        build();
    }
    return m_lists;
}

void RenderSystem::build() const {
    m_ordered.clear();
    for (size_t i = 0; i < m_cameras.size(); ++i) {
        if (m_cameras[i]->isActiveAndEnabled()) {
            m_ordered.push_back({m_cameras[i], i});
        }
    }
    std::sort(m_ordered.begin(), m_ordered.end(),
              [](const OrderedCamera& a, const OrderedCamera& b) {
                  return std::tuple(a.camera->depth(), a.sequence) <
                         std::tuple(b.camera->depth(), b.sequence);
              });
    m_lists.resize(m_ordered.size());
    for (size_t i = 0; i < m_ordered.size(); ++i) {
        buildList(*m_ordered[i].camera, m_lists[i]);
    }
}

void RenderSystem::buildList(const Camera& camera, DrawList& list) const {
    list.camera = &camera;
    list.clearFlags = camera.clearFlags();
    list.background = camera.backgroundColor();
    list.items.clear();
    for (size_t i = 0; i < m_renderers.size(); ++i) {
        const Renderer& renderer = *m_renderers[i];
        if (!renderer.isActiveAndEnabled() || !camera.seesLayer(renderer.gameObject().layer())) {
            continue;
        }
        DrawItem& item = list.items.emplace_back();
        if (!renderer.fillDrawItem(camera, item)) {
            list.items.pop_back();
            continue;
        }
        item.sortingOrder = renderer.sortingOrder();
        item.z = renderer.transform().position().z;
        item.sequence = static_cast<uint32_t>(i);
    }
    std::sort(list.items.begin(), list.items.end(), drawnBefore);
}

} // namespace engine
