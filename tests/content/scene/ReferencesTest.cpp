/*
 * Checks that a newly built scene has its references filled in, from the core down to single
 * sprites and labels, and that its buttons carry the right values. Each test builds its own
 * ContentScene first, because the static mc_this pointers it starts from are read as belonging to
 * that scene. From there it follows the pointers downwards: ASSERT mostly guards a pointer or a
 * list size that later lines depend on, and EXPECT covers the ends, so one run can report several
 * gaps. Only the traffic test moves the scene on to another screen; the others look at it just as
 * it was built.
 */
#include "tests/content/scene/ContentScene.h"

#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/C_Menu.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_ButtonSpeedAdd.h"
#include "game/garage/C_Menu_CarPreview.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_FrameCarBuy.h"
#include "game/garage/C_Menu_FrameSkiilTraining.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/garage/C_Menu_ProgressItem.h"
#include "game/garage/C_Menu_ProgressItemFrame.h"
#include "game/garage/C_Menu_UI_Skills.h"
#include "game/levels/C_Level.h"
#include "game/levels/C_LevelBubble.h"
#include "game/levels/C_LevelBut.h"
#include "game/levels/C_LevelControler.h"
#include "game/levels/C_LevelItem.h"
#include "game/levels/C_LevelPagePoints.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GameFinishButton.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GamePanelBlue.h"
#include "game/race/C_GamePanelGreen.h"
#include "game/race/C_GamePanelRed.h"
#include "game/race/C_GameRoad.h"
#include "game/race/C_GameRoadType.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Effector.h"
#include "game/shell/C_Fader.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>
#include <vector>

namespace content_test {
namespace {

namespace names = content::names;

// Every component of that type in the scene, active or not.
template <class T> std::vector<T*> all(ContentScene& _scene) {
    // Takes at most one component from each object, in the order the world holds them. The
    // pointers belong to the scene and must not outlive it. An empty result makes a loop over it
    // pass without checking anything.
    std::vector<T*> found;
    for (const auto& object : _scene.t.world().objects()) {
        if (T* component = object->getComponent<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

// Covers just the fields of the shared base, so the garage's four bars and the training frame's
// bar can all use it; what a derived bar adds is checked by the caller. EXPECT is used because an
// ASSERT here would leave only this helper, not the test that called it.
void expectBarItem(const A_Menu_ProgressItem& _item) {
    EXPECT_NE(_item.mh_transValueMax, nullptr);
    EXPECT_NE(_item.mh_transValueTraining, nullptr);
    EXPECT_NE(_item.mh_textValueMax_Vs_ValueTraining, nullptr);
}

TEST(SceneReferences, RootAndShell) {
    ContentScene scene;
    const C_Core& core = *C_Core::mc_this;
    // Compared with the registered instances rather than with null, so a reference to a second
    // copy of a screen would fail too.
    EXPECT_EQ(core.mc_menu, C_Menu::mc_this);
    EXPECT_EQ(core.mc_level, C_Level::mc_this);
    EXPECT_EQ(core.mc_game, C_Game::mc_this);
    EXPECT_EQ(core.mc_finish, C_GameFinish::mc_this);
    ASSERT_NE(core.mc_fader, nullptr);
    EXPECT_NE(core.mc_fader->m_spRen, nullptr);
    EXPECT_NE(core.mc_audio, nullptr);
    ASSERT_NE(core.mc_effector, nullptr);
    EXPECT_NE(core.mc_effector->mh_cameraMain, nullptr);
    EXPECT_NE(core.mc_effector->mh_cameraEffect, nullptr);
    // Two references to one and the same camera would pass both null checks above.
    EXPECT_NE(core.mc_effector->mh_cameraMain, core.mc_effector->mh_cameraEffect);
    EXPECT_GE(core.mc_effector->mmh_effects.size(), 4u);
}

TEST(SceneReferences, Garage) {
    ContentScene scene;
    const C_Menu& menu = *C_Menu::mc_this;
    EXPECT_NE(menu.mh_objButLeft, nullptr);
    EXPECT_NE(menu.mh_objButRigth, nullptr);
    ASSERT_NE(menu.mc_cars, nullptr);
    const C_Menu_Cars& cars = *menu.mc_cars;
    EXPECT_NE(cars.mh_transLock, nullptr);
    EXPECT_NE(cars.mh_objLock, nullptr);
    EXPECT_NE(cars.mh_objButPlay, nullptr);
    EXPECT_NE(cars.mh_objButBuyCar, nullptr);
    EXPECT_NE(cars.mh_objButCarOpenLeft, nullptr);
    // The size is asserted first, because a loop over an empty list would pass without looking at
    // a single car.
    ASSERT_EQ(cars.mmc_carsPreview.size(), 15u);
    for (size_t id = 0; id < cars.mmc_carsPreview.size(); ++id) {
        ASSERT_NE(cars.mmc_carsPreview[id], nullptr);
        // The position in the list doubles as the car's id: entry 0 must hold car 0 and entry 14
        // car 14. Reordering the list without the ids breaks this.
        EXPECT_EQ(cars.mmc_carsPreview[id]->m_idCar, static_cast<int>(id));
        EXPECT_NE(cars.mmc_carsPreview[id]->sh_trans(), nullptr);
    }

    ASSERT_NE(menu.mc_UISkills, nullptr);
    const C_Menu_UI_Skills& skills = *menu.mc_UISkills;
    EXPECT_EQ(skills.mmh_spRenLifes.size(), 5u);
    EXPECT_NE(skills.mp_lifeOn, nullptr);
    EXPECT_NE(skills.mp_lifeOff, nullptr);
    // Each bar is asserted before it is handed on, since expectBarItem takes a reference and
    // cannot test for null itself. The add button's sprite is checked here because the shared
    // helper does not know about it.
    for (const C_Menu_ProgressItem* bar :
         {skills.mc_speedMax, skills.mc_speedUp, skills.mc_speedDown, skills.mc_speedRot}) {
        ASSERT_NE(bar, nullptr);
        expectBarItem(*bar);
        EXPECT_NE(bar->mh_spRenButAdd, nullptr);
    }
    // Goes through the whole scene instead of a list of names, so a newly added garage button is
    // covered without a change here. The object's name in the message tells which one failed.
    for (const C_Menu_Button* button : all<C_Menu_Button>(scene)) {
        EXPECT_NE(button->mh_spRen, nullptr) << button->gameObject().name();
    }
}

TEST(SceneReferences, GarageFrames) {
    ContentScene scene;
    const C_Menu_Frames& frames = *C_Menu::mc_this->mc_frames;
    EXPECT_NE(frames.mh_fon, nullptr);
    EXPECT_GT(frames.mac_show.length(), 0u);
    ASSERT_NE(frames.mc_frameCarBuy, nullptr);
    ASSERT_NE(frames.mc_frameTraining, nullptr);
    // Both frames are viewed through their common base, so only the parts they share are checked
    // in this loop. What is particular to each follows after the casts below.
    for (const C_Menu_BaseFrame* frame : {frames.mc_frameCarBuy, frames.mc_frameTraining}) {
        EXPECT_NE(frame->mh_trans, nullptr);
        EXPECT_NE(frame->mh_boxCollider_block, nullptr);
        EXPECT_NE(frame->mc_butBuyCristalORTraing, nullptr);
    }
    // Swapped references would get through the null checks above; the frame type is what tells the
    // two apart.
    EXPECT_EQ(frames.mc_frameCarBuy->me_frameType, C_Enums::FrameType::buyCar);
    EXPECT_EQ(frames.mc_frameTraining->me_frameType, C_Enums::FrameType::training);

    // The frame is held as a base pointer. A dynamic_cast to a reference throws std::bad_cast when
    // the object is of another class, so a wrong kind of frame ends the test here.
    const auto& buy = dynamic_cast<const C_Menu_FrameCarBuy&>(*frames.mc_frameCarBuy);
    ASSERT_EQ(buy.mmh_text.size(), 5u);
    ASSERT_EQ(buy.mmh_spRenCristalOK.size(), 5u);
    // The texts and the OK marks are parallel lists: index k in one belongs to index k in the
    // other, which is why both sizes are asserted before the loop.
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_NE(buy.mmh_text[k], nullptr);
        EXPECT_NE(buy.mmh_spRenCristalOK[k], nullptr);
    }

    const auto& training = dynamic_cast<const C_Menu_FrameSkiilTraining&>(*frames.mc_frameTraining);
    EXPECT_NE(training.mp_butTrainingOn, nullptr);
    EXPECT_NE(training.mp_butTrainingOff, nullptr);
    EXPECT_NE(training.mh_textCristalNeed, nullptr);
    EXPECT_NE(training.mh_spRenCristal, nullptr);
    ASSERT_EQ(training.mmp_spriteCristal.size(), 5u);
    for (const auto& icon : training.mmp_spriteCristal) {
        EXPECT_NE(icon, nullptr);
    }
    ASSERT_NE(training.mc_progreessItemFrame, nullptr);
    const C_Menu_ProgressItemFrame& bar = *training.mc_progreessItemFrame;
    // The base part goes through the shared helper, and the three labels after it exist only in
    // the frame's own kind of bar.
    expectBarItem(bar);
    EXPECT_NE(bar.mh_textStatic, nullptr);
    EXPECT_NE(bar.mh_textStaticName, nullptr);
    EXPECT_NE(bar.mh_textvalueAdd, nullptr);
}

TEST(SceneReferences, LevelMap) {
    ContentScene scene;
    const C_Level& level = *C_Level::mc_this;
    EXPECT_NE(level.mh_meshRender, nullptr);
    // The pictures come in on and off pairs, for the button, the panel, the star and the page
    // point. The braced list needs all eight to have the same type.
    for (const auto& sprite :
         {level.mp_butOn, level.mp_butOff, level.mp_panelOn, level.mp_panelOff, level.mp_starOn,
          level.mp_starOff, level.mp_pagePointOn, level.mp_pagePointOff}) {
        EXPECT_NE(sprite, nullptr);
    }
    ASSERT_NE(level.mc_bubble, nullptr);
    EXPECT_TRUE(static_cast<bool>(level.mc_bubble->mp_bubble));
    EXPECT_NE(level.mc_bubble->mh_trans, nullptr);

    ASSERT_NE(level.mc_levelControler, nullptr);
    const C_LevelControler& controler = *level.mc_levelControler;
    EXPECT_NE(controler.mh_objButLeft, nullptr);
    EXPECT_NE(controler.mh_objButRigth, nullptr);
    ASSERT_NE(controler.mc_pagePoint, nullptr);
    EXPECT_EQ(controler.mc_pagePoint->mmh_spRen.size(), 5u);
    // A range loop accepts any length, so the exact number of tiles has to be pinned before it.
    ASSERT_EQ(controler.mm_levelItems.size(), 12u);
    for (const C_LevelItem* tile : controler.mm_levelItems) {
        ASSERT_NE(tile, nullptr);
        EXPECT_NE(tile->mh_but, nullptr);
        EXPECT_NE(tile->mh_panel, nullptr);
        // Stars are looked at on every tile, so one tile put together differently from the other
        // eleven is still found.
        for (const auto* star : tile->mh_star) {
            EXPECT_NE(star, nullptr);
        }
    }
}

TEST(SceneReferences, Race) {
    ContentScene scene;
    const C_Game& game = *C_Game::mc_this;
    EXPECT_NE(game.mh_boxStart, nullptr);
    ASSERT_NE(game.mc_panel, nullptr);
    // The three bars are asserted one by one because the lines after them reach through each to
    // its mh_value.
    ASSERT_NE(game.mc_panel->mc_progressRed, nullptr);
    ASSERT_NE(game.mc_panel->mc_progressGreen, nullptr);
    ASSERT_NE(game.mc_panel->mc_progressBlue, nullptr);
    EXPECT_NE(game.mc_panel->mc_progressRed->mh_value, nullptr);
    EXPECT_NE(game.mc_panel->mc_progressGreen->mh_value, nullptr);
    EXPECT_NE(game.mc_panel->mc_progressBlue->mh_value, nullptr);

    ASSERT_NE(game.mc_road, nullptr);
    const C_GameRoad& road = *game.mc_road;
    EXPECT_NE(road.mh_cameraMain, nullptr);
    EXPECT_NE(road.mh_render, nullptr);
    // A look is one index into two lists: the material at that index and the scenery at the same
    // index belong together. A material added without its scenery would leave the second list
    // short or null.
    for (size_t look = 0; look < road.mp_matRoad.size(); ++look) {
        EXPECT_NE(road.mp_matRoad[look].image, nullptr);
        ASSERT_NE(road.mmc_roadType[look], nullptr);
        const C_GameRoadType& scenery = *road.mmc_roadType[look];
        ASSERT_NE(scenery.mh_trans_A, nullptr);
        ASSERT_NE(scenery.mh_trans_B, nullptr);
        // Piece B lies 20 units above piece A. Only the difference counts, so the pair may stand
        // anywhere: A at -5 needs B at 15. The positions are local, so a parent's own place does
        // not enter into it.
        EXPECT_FLOAT_EQ(
            scenery.mh_trans_B->localPosition().y - scenery.mh_trans_A->localPosition().y, 20.0f);
    }

    ASSERT_NE(game.mc_car, nullptr);
    EXPECT_NE(game.mc_car->mh_trans, nullptr);
    // The same number as the previews in the garage, where the ids run from 0 to 14. A car added
    // to one list has to be added to the other as well.
    ASSERT_EQ(game.mc_car->mh_cars.size(), 15u);
    for (const engine::GameObject* model : game.mc_car->mh_cars) {
        EXPECT_NE(model, nullptr);
    }
    ASSERT_NE(game.mc_dropCars, nullptr);
    EXPECT_NE(game.mc_dropCars->mh_transCars, nullptr);

    ASSERT_NE(game.mc_finish, nullptr);
    const C_GameFinish& finish = *game.mc_finish;
    EXPECT_NE(finish.mh_transFinishLine, nullptr);
    EXPECT_NE(finish.mh_obFinishResult, nullptr);
    EXPECT_NE(finish.mh_spRenFon, nullptr);
    EXPECT_NE(finish.mh_transWin, nullptr);
    EXPECT_NE(finish.mh_transLose, nullptr);
    EXPECT_NE(finish.mh_transButGoMenu, nullptr);
    EXPECT_NE(finish.mh_transButGoNext, nullptr);
    EXPECT_NE(finish.mh_transButGoReStart, nullptr);
    for (const engine::Transform* star : finish.mmh_starWin) {
        EXPECT_NE(star, nullptr);
    }
    // The length is fixed as well as the entries, since a missing letter would otherwise just
    // shorten the loop.
    ASSERT_EQ(finish.mmh_loseBukvu.size(), 7u);
    for (const engine::Transform* letter : finish.mmh_loseBukvu) {
        EXPECT_NE(letter, nullptr);
    }
}

// The value each button raises, found by the button's name.
TEST(SceneReferences, ButtonsRaiseTheirValues) {
    using But = C_Enums::ButtonMenu;
    ContentScene scene;
    // Values repeat between screens: quit is carried by the garage's quit button, the level map's
    // back button and the result's menu button. A value therefore has a meaning only together with
    // the class of button that raises it.
    const struct {
        std::string_view name;
        But value;
    } cases[] = {
        {names::kButQuit, But::quit},
        {names::kButRate, But::rate},
        {names::kButSite, But::site},
        {names::kButLeft, But::left},
        {names::kButRigth, But::rigth},
        {names::kButPlay, But::play},
        {names::kButBuyCar, But::buyCar},
        {names::kButCarOpenLeft, But::butCarOpenLeft},
        {names::kButBuyCarCristal, But::butBuyCarCristal},
        {names::kButTraining, But::training},
        {names::kLevelButBack, But::quit},
        {names::kLevelButLeft, But::left},
        {names::kLevelButRigth, But::rigth},
        {names::kFinishButMenu, But::quit},
        {names::kFinishButNext, But::play},
        {names::kFinishButReStart, But::miss},
    };
    // The table does not say which class a button has, so the three classes are tried in turn and
    // the first one found is compared. An object with none of them is reported by name, and the
    // loop goes on with the next case.
    for (const auto& c : cases) {
        const engine::GameObject& object = scene.object(c.name);
        if (const auto* garage = object.getComponent<C_Menu_Button>()) {
            EXPECT_EQ(garage->me_but, c.value) << c.name;
        } else if (const auto* level = object.getComponent<C_LevelBut>()) {
            EXPECT_EQ(level->me_batton, c.value) << c.name;
        } else if (const auto* finish = object.getComponent<C_GameFinishButton>()) {
            EXPECT_EQ(finish->me_but, c.value) << c.name;
        } else {
            ADD_FAILURE() << c.name << " is no button";
        }
    }
    // The order of names::kButAdd has to match the CarSkill values: the button at index 0 must
    // carry the skill with value 0, and so on. Reordering either one alone fails here.
    for (size_t skill = 0; skill < std::size(names::kButAdd); ++skill) {
        const auto* plus =
            scene.object(names::kButAdd[skill]).getComponent<C_Menu_ButtonSpeedAdd>();
        ASSERT_NE(plus, nullptr) << skill;
        EXPECT_EQ(plus->me_carSkill, static_cast<C_Enums::CarSkill>(skill));
    }
}

// The traffic makes its 45 bot cars from the fifteen templates when the first race is
// readied, not at start-up.
TEST(SceneReferences, TrafficPoolIsFullOnceARaceIsReadied) {
    ContentScene scene;
    // The list is static and so is shared by all scenes in the process. Being empty here also
    // means that no cars are left over from a scene built by an earlier test.
    EXPECT_TRUE(C_GameDropCars::ml_dropCarsAll.empty());
    // Switching to the race is enough to fill the pool; no touch and no further step come before
    // the count.
    scene.switchTo(*C_Game::mc_this);
    EXPECT_EQ(C_GameDropCars::ml_dropCarsAll.size(), 45u);
}

} // namespace
} // namespace content_test
