#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>

namespace engine {
namespace {
template <class T> bool drawnBefore(const T& a, const T& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.sequence < b.sequence;
}

// The keys come in last frame's drawing order, which in a steady scene is nearly this
// frame's: an insertion sort then costs about a step per key. One with many keys out of
// place hands over to a full sort.
template <class T> void sortMostlyInOrder(std::vector<T>& keys) {
    size_t budget = 8 * keys.size();
    for (size_t i = 1; i < keys.size(); ++i) {
        const T key = keys[i];
        size_t j = i;
        for (; j > 0 && drawnBefore(key, keys[j - 1]); --j) {
            if (budget-- == 0) {
                keys[j] = key;
                std::sort(keys.begin(), keys.end(), drawnBefore<T>);
                return;
            }
            keys[j] = keys[j - 1];
        }
        keys[j] = key;
    }
}
} // namespace

// The sorting order in the high half, biased so that the integers order like the ints, and
// -z in the low half, its bits turned so that they order like the floats: further away
// (greater z) first. Both zeros are one distance.
uint64_t RenderSystem::rankOf(int sortingOrder, float z) {
    const uint32_t order = static_cast<uint32_t>(sortingOrder) ^ 0x80000000u;
    const float distanceFirst = -z + 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &distanceFirst, sizeof bits);
    const uint32_t distance = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    return (uint64_t{order} << 32) | distance;
}

void RenderSystem::addCamera(Camera& camera) {
    m_cameras.push_back(&camera);
    m_cameraKeys.emplace_back();
}
void RenderSystem::removeCamera(Camera& camera) {
    const auto found = std::find(m_cameras.begin(), m_cameras.end(), &camera);
    if (found != m_cameras.end()) {
        m_cameraKeys.erase(m_cameraKeys.begin() + (found - m_cameras.begin()));
        m_cameras.erase(found);
    }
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
    for (std::vector<OrderKey>& keys : m_cameraKeys) {
        keys.clear();
    }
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
        buildList(m_ordered[i], m_lists[i]);
    }
}

void RenderSystem::addKey(const Camera& camera, size_t index, std::vector<OrderKey>& keys) const {
    const Renderer& renderer = *m_renderers[index];
    if (camera.seesLayer(renderer.gameObject().layer())) {
        const int order = renderer.sortingOrder();
        const float z = renderer.transform().position().z;
        keys.push_back({rankOf(order, z), static_cast<uint32_t>(index), order, z});
    }
}

// The keys of the renderers the camera sees, in drawing order: first those of its last list
// that are still active, in that order, then the others in creation order.
void RenderSystem::orderRenderers(const Camera& camera, std::vector<OrderKey>& keys) const {
    m_lastKeys.swap(keys);
    keys.clear();
    // Room for every renderer: the keys grow only in a frame that added renderers.
    keys.reserve(m_renderers.size());
    m_keyedBits.assign(m_activeBits.size(), 0);
    for (const OrderKey& last : m_lastKeys) {
        const size_t index = last.sequence;
        if (activeBit(index)) {
            m_keyedBits[index / 64] |= uint64_t{1} << (index % 64);
            addKey(camera, index, keys);
        }
    }
    for (size_t word = 0; word < m_activeBits.size(); ++word) {
        for (uint64_t bits = m_activeBits[word] & ~m_keyedBits[word]; bits != 0; bits &= bits - 1) {
            addKey(camera, word * 64 + static_cast<size_t>(std::countr_zero(bits)), keys);
        }
    }
    sortMostlyInOrder(keys);
}

void RenderSystem::buildList(const OrderedCamera& ordered, DrawList& list) const {
    const Camera& camera = *ordered.camera;
    list.camera = &camera;
    list.clearFlags = camera.clearFlags();
    list.background = camera.backgroundColor();
    std::vector<OrderKey>& keys = m_cameraKeys[ordered.sequence];
    orderRenderers(camera, keys);
    const Camera::ViewMapping view = camera.viewMapping();
    // Last frame's items are filled over: a renderer sets only the fields its kind uses.
    list.items.reserve(m_renderers.size());
    size_t made = 0;
    for (const OrderKey& key : keys) {
        if (made == list.items.size()) {
            list.items.emplace_back();
        }
        DrawItem& item = list.items[made];
        if (m_renderers[key.sequence]->fillDrawItem(view, item)) {
            item.sortingOrder = key.sortingOrder;
            item.z = key.z;
            item.sequence = key.sequence;
            ++made;
        }
    }
    list.items.resize(made);
}

} // namespace engine
