#pragma once
// Cameras and renderers of the world; builds one draw list per camera each frame.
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
    // Builds the draw lists of the active cameras.
    void renderFrame();

private:
    std::vector<Camera*> m_cameras;
    std::vector<Renderer*> m_renderers;
};

} // namespace engine
