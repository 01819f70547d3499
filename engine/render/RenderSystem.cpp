#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {
template <class T> bool drawnBefore(const T& a, const T& b) {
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
    renderer.m_renderIndex = m_renderers.size();
    m_renderers.push_back({&renderer, renderer.isActiveAndEnabled()});
}
void RenderSystem::removeRenderer(Renderer& renderer) {
    m_renderers.erase(m_renderers.begin() + static_cast<std::ptrdiff_t>(renderer.m_renderIndex));
    for (size_t i = renderer.m_renderIndex; i < m_renderers.size(); ++i) {
        m_renderers[i].renderer->m_renderIndex = i;
    }
}
void RenderSystem::activityChanged(const Renderer& renderer) {
    m_renderers[renderer.m_renderIndex].active = renderer.isActiveAndEnabled();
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
    m_unsorted.clear();
    m_keys.clear();
    for (size_t i = 0; i < m_renderers.size(); ++i) {
        if (!m_renderers[i].active) {
            continue;
        }
        const Renderer& renderer = *m_renderers[i].renderer;
        if (!camera.seesLayer(renderer.gameObject().layer())) {
            continue;
        }
        DrawItem& item = m_unsorted.emplace_back();
        if (!renderer.fillDrawItem(camera, item)) {
            m_unsorted.pop_back();
            continue;
        }
        item.sortingOrder = renderer.sortingOrder();
        item.z = renderer.transform().position().z;
        item.sequence = static_cast<uint32_t>(i);
        m_keys.push_back({item.sortingOrder, item.z, item.sequence,
                          static_cast<uint32_t>(m_unsorted.size() - 1)});
    }
    std::sort(m_keys.begin(), m_keys.end(), drawnBefore<OrderKey>);
    list.items.clear();
    for (const OrderKey& key : m_keys) {
        list.items.push_back(m_unsorted[key.index]);
    }
}

} // namespace engine
