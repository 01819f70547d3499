#pragma once
// What explains the race screen, beside the race's own parts: a heart and a timer mark
// beside the three bars, the race's crystal counter, the mark of the distance to the
// finish, the pause button with its panel (all on the panel that keeps its place on the
// screen as the camera zooms), and how to play over the road of a waiting race.
namespace engine {
class GameObject;
} // namespace engine

namespace content {

class SceneKit;

class RaceHudLayout {
public:
    RaceHudLayout() = delete;

    // _panel: the race panel (the view's centre, in units at rest); _bars: its bars.
    static void build(const SceneKit& _kit, engine::GameObject& _panel, engine::GameObject& _bars);
    // Over the road of the waiting race, above the car.
    static void buildHowToPlay(const SceneKit& _kit, engine::GameObject& _screen);

private:
    static void buildBarIcons(const SceneKit& _kit, engine::GameObject& _bars);
    static void buildCounters(const SceneKit& _kit, engine::GameObject& _panel);
    static void buildPause(const SceneKit& _kit, engine::GameObject& _panel);
};

} // namespace content
