#pragma once
// The scene's shell: the main and the effects camera, the root with C_Core, the four
// named sound sources and the sound player, the effect spawner with its templates, and
// the fader's full-screen sprite in front of everything.
namespace engine {
class Camera;
class GameObject;
} // namespace engine

class C_Core;

namespace content {

class SceneKit;

class ShellLayout {
public:
    struct Parts {
        engine::GameObject* root = nullptr;
        C_Core* core = nullptr;
        engine::Camera* mainCamera = nullptr;
        engine::Camera* effectCamera = nullptr;
    };

    ShellLayout() = delete;

    // Half the height of the effects camera's view: wide enough for x 8 to 12 on a 9:16
    // screen (y -2 to 2 then lies well inside).
    static constexpr float kEffectCameraSize = 3.6f;
    // Depth of the fader, nearer the cameras than anything else.
    static constexpr float kFaderZ = -9.0f;
    static constexpr int kFaderOrder = 1000;

    // The root and its shell parts; the screens are added to the root afterwards.
    static Parts build(const SceneKit& _kit);

private:
    static void buildCameras(const SceneKit& _kit, Parts& _parts);
    static void buildAudio(const SceneKit& _kit, Parts& _parts);
    static void buildEffector(const SceneKit& _kit, Parts& _parts);
    static void buildFader(const SceneKit& _kit, Parts& _parts);
};

} // namespace content
