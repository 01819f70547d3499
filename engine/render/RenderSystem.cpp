#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <bit>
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
    m_renderers.push_back(&renderer);
    m_activeBits.resize((m_renderers.size() + 63) / 64);
    setActiveBit(renderer.m_renderIndex, renderer.isActiveAndEnabled());
}
void RenderSystem::removeRenderer(Renderer& renderer) {
    const size_t removed = renderer.m_renderIndex;
    m_renderers.erase(m_renderers.begin() + static_cast<std::ptrdiff_t>(removed));
    // The renderers after it move down one place, and their bits with them.
    for (size_t i = removed; i < m_renderers.size(); ++i) {
        m_renderers[i]->m_renderIndex = i;
        setActiveBit(i, activeBit(i + 1));
    }
    setActiveBit(m_renderers.size(), false);
    m_activeBits.resize((m_renderers.size() + 63) / 64);
}
void RenderSystem::activityChanged(const Renderer& renderer) {
    setActiveBit(renderer.m_renderIndex, renderer.isActiveAndEnabled());
}
bool RenderSystem::activeBit(size_t index) const {
    return (m_activeBits[index / 64] >> (index % 64)) & 1u;
}
void RenderSystem::setActiveBit(size_t index, bool active) {
    const uint64_t bit = uint64_t{1} << (index % 64);
    m_activeBits[index / 64] =
        active ? m_activeBits[index / 64] | bit : m_activeBits[index / 64] & ~bit;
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

void RenderSystem::addItem(const Camera& camera, size_t index) const {
    const Renderer& renderer = *m_renderers[index];
    if (!camera.seesLayer(renderer.gameObject().layer())) {
        return;
    }
    DrawItem& item = m_unsorted.emplace_back();
    if (!renderer.fillDrawItem(camera, item)) {
        m_unsorted.pop_back();
        return;
    }
    item.sortingOrder = renderer.sortingOrder();
    item.z = renderer.transform().position().z;
    item.sequence = static_cast<uint32_t>(index);
    m_keys.push_back(
        {item.sortingOrder, item.z, item.sequence, static_cast<uint32_t>(m_unsorted.size() - 1)});
}

void RenderSystem::buildList(const Camera& camera, DrawList& list) const {
    list.camera = &camera;
    list.clearFlags = camera.clearFlags();
    list.background = camera.backgroundColor();
    m_unsorted.clear();
    m_keys.clear();
    // Room for every renderer: a list grows only in a frame that added renderers.
    m_unsorted.reserve(m_renderers.size());
    m_keys.reserve(m_renderers.size());
    list.items.reserve(m_renderers.size());
    for (size_t word = 0; word < m_activeBits.size(); ++word) {
        for (uint64_t bits = m_activeBits[word]; bits != 0; bits &= bits - 1) {
            addItem(camera, word * 64 + static_cast<size_t>(std::countr_zero(bits)));
        }
    }
    std::sort(m_keys.begin(), m_keys.end(), drawnBefore<OrderKey>);
    list.items.clear();
    for (const OrderKey& key : m_keys) {
        list.items.push_back(m_unsorted[key.index]);
    }
}

} // namespace engine
