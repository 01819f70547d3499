#pragma once
// The game's real scene on the headless backend, built through content::build and
// started (the root's start-up runs in the first frame), with shortcuts to switch
// screens at once and to find objects by name.
#include "tests/support/TestWorld.h"

#include <functional>
#include <string_view>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

class A_Scena;

namespace content_test {

class ContentScene {
public:
    // Builds, steps _frames frames and waits until the garage has shown its first car.
    explicit ContentScene(int _frames = 3);

    testing_support::TestWorld t;

    engine::Camera& mainCamera();
    // An object by name, active or not; fails the test when there is none.
    engine::GameObject& object(std::string_view _name);
    // Switches to the screen at once, as the fader's switch does when the view is dark.
    void switchTo(A_Scena& _screen);
    // Steps until _done holds, at most _maxFrames frames.
    bool stepUntil(const std::function<bool()>& _done, int _maxFrames = 600);
    // A press on the object's centre through the main camera: down, one frame, up.
    void tapOn(const engine::GameObject& _object);
};

} // namespace content_test
