#pragma once
// The race screen: the touch area over the driving part of the screen, the road with its
// three looks and sceneries, the player car with its fifteen models and its trigger, the
// three panels, the start hint, the traffic root, and the finish screen with the finish
// line, the result overlay (with a won race's crystals) and its buttons.
namespace engine {
class Camera;
class GameObject;
} // namespace engine

class C_Game;
class C_GameCar;
class C_GameDropCars;
class C_GameFinish;
class C_GamePanel;
class C_GameRoad;

namespace content {

class SceneKit;

class RaceLayout {
public:
    RaceLayout() = delete;

    // Pieces of a scenery lie this far apart along the road.
    static constexpr float kPieceSpacing = 20.0f;

    static C_Game& build(const SceneKit& _kit, engine::GameObject& _root,
                         engine::Camera& _mainCamera);

private:
    static void buildTouchArea(const SceneKit& _kit, C_Game& _game);
    static void buildStartHint(const SceneKit& _kit, engine::GameObject& _screen);
    static C_GamePanel& buildPanels(const SceneKit& _kit, engine::GameObject& _screen);
    static C_GameRoad& buildRoad(const SceneKit& _kit, engine::GameObject& _screen,
                                 engine::Camera& _mainCamera);
    static void buildScenery(const SceneKit& _kit, engine::GameObject& _scenery, int _look);
    static C_GameCar& buildCar(const SceneKit& _kit, engine::GameObject& _screen);
    static C_GameDropCars& buildTraffic(const SceneKit& _kit, engine::GameObject& _screen);
    static C_GameFinish& buildFinish(const SceneKit& _kit, engine::GameObject& _screen,
                                     engine::GameObject& _trafficRoot);
    static void buildResult(const SceneKit& _kit, C_GameFinish& _finish);
    static void buildStarsNote(const SceneKit& _kit, engine::GameObject& _win);
};

} // namespace content
