/*
 * Builds the game's scene in a test world and drives it frame by frame. Waiting goes through
 * stepUntil, and the camera is found by name through object, which a tap relies on to turn a world
 * position into a screen point.
 */
#include "tests/content/scene/ContentScene.h"

#include "content/Content.h"
#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/shell/C_Core.h"

#include <stdexcept>
#include <string>

namespace content_test {

ContentScene::ContentScene(int _frames) {
    content::build(t.world());
    t.step(_frames);
    // The result is not looked at, so construction also ends once the frame limit is reached.
    stepUntil([] { return !C_Menu_Cars::m_isCarShow; });
}

engine::Camera& ContentScene::mainCamera() {
    return *object(content::names::kMainCamera).getComponent<engine::Camera>();
}

engine::GameObject& ContentScene::object(std::string_view _name) {
    for (const auto& candidate : t.world().objects()) {
        if (candidate->name() == _name && !candidate->destroyed()) {
            return *candidate;
        }
    }
    ADD_FAILURE() << "no object named " << _name;
    // A reference must be returned, so after recording the failure only an exception can leave.
    throw std::runtime_error("no object named " + std::string(_name));
}

void ContentScene::switchTo(A_Scena& _screen) {
    C_Core::mc_this->OnChangeScena(&_screen);
}

bool ContentScene::stepUntil(const std::function<bool()>& _done, int _maxFrames) {
    // The condition is tested before each step, so one that already holds costs no frame.
    for (int i = 0; i < _maxFrames && !_done(); ++i) {
        t.step();
    }
    return _done();
}

void ContentScene::tapOn(const engine::GameObject& _object) {
    const engine::Vec3 screen = mainCamera().worldToScreenPoint(_object.transform().position());
    t.tapAt({screen.x, screen.y});
}

} // namespace content_test
