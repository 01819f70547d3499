#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

void RenderSystem::addCamera(Camera& camera) { m_cameras.push_back(&camera); }
void RenderSystem::removeCamera(Camera& camera) { std::erase(m_cameras, &camera); }
void RenderSystem::addRenderer(Renderer& renderer) { m_renderers.push_back(&renderer); }
void RenderSystem::removeRenderer(Renderer& renderer) { std::erase(m_renderers, &renderer); }
void RenderSystem::renderFrame() {}

} // namespace engine
