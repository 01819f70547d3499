#pragma once
// The level map screen: a scrolling background, the twelve tiles of a page with their
// stars, the back button and the page arrows, the five page dots and the bubble spawner.
namespace engine {
class GameObject;
}

class C_Level;

namespace content {

class SceneKit;

class LevelMapLayout {
public:
    LevelMapLayout() = delete;

    static C_Level& build(const SceneKit& _kit, engine::GameObject& _root);

private:
    static void buildTiles(const SceneKit& _kit, C_Level& _level);
    static void buildButtons(const SceneKit& _kit, C_Level& _level);
    static void buildBubbles(const SceneKit& _kit, C_Level& _level);
};

} // namespace content
