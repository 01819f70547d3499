#pragma once
// The garage screen: the car carousel with its fifteen previews, the lock and the play,
// buy and jump buttons, the arrows, the quit, rate and site buttons, the skills panel
// with the lives and four bars and their "+" buttons, the player's crystal counts, and the
// pop-up frames over their dimming background.
namespace engine {
class GameObject;
}

class C_Menu;
class C_Menu_Cars;
class C_Menu_FrameCarBuy;
class C_Menu_FrameSkiilTraining;
class C_Menu_Frames;
class C_Menu_UI_Skills;

namespace content {

class SceneKit;

class GarageLayout {
public:
    GarageLayout() = delete;

    static C_Menu& build(const SceneKit& _kit, engine::GameObject& _root);

private:
    static void buildTopButtons(const SceneKit& _kit, C_Menu& _menu);
    static C_Menu_Cars& buildCars(const SceneKit& _kit, C_Menu& _menu);
    static C_Menu_UI_Skills& buildSkills(const SceneKit& _kit, C_Menu& _menu);
    // The player's crystal counts.
    static void buildCristals(const SceneKit& _kit, C_Menu& _menu);
    static C_Menu_Frames& buildFrames(const SceneKit& _kit, C_Menu& _menu);
    static C_Menu_FrameCarBuy& buildBuyFrame(const SceneKit& _kit, engine::GameObject& _frames);
    static C_Menu_FrameSkiilTraining& buildTrainingFrame(const SceneKit& _kit,
                                                         engine::GameObject& _frames);
    static void buildTrainingBar(const SceneKit& _kit, C_Menu_FrameSkiilTraining& _frame);
    static void buildTrainingPrice(const SceneKit& _kit, C_Menu_FrameSkiilTraining& _frame);
};

} // namespace content
