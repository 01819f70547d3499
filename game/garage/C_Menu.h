#pragma once
// The garage screen: the car carousel, the skills panel, the two pop-up frames and the
// garage buttons. It turns pointer presses into button presses and handles the values
// they raise while it is the visible screen.
#include "engine/base/ProcessStatic.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Enums.h"

#include <string_view>

namespace engine {
class GameObject;
}

class C_Menu_Frames;
class C_Menu_UI_Skills;
class C_Menu_Cars;

class C_Menu : public A_Scena {
public:
    static inline engine::ProcessStatic<C_Menu*> mc_this{nullptr};
    // The name of the frames' background: a touch on it closes the open frame.
    static constexpr std::string_view mk_framesBackground = "obj_Frames";
    // The tag of the music and effects switches.
    static constexpr std::string_view mk_tagSound = "butSound";

    // Designer-set.
    C_Menu_Frames* mc_frames = nullptr;
    C_Menu_UI_Skills* mc_UISkills = nullptr;
    C_Menu_Cars* mc_cars = nullptr;
    // The arrows; the carousel shows each only while a car lies on that side.
    engine::GameObject* mh_objButLeft = nullptr;
    engine::GameObject* mh_objButRigth = nullptr;

    void f_Init() override;
    A_Scena* f_ActiveOn() override;
    void f_Reset() override;
    void f_ActiveOff() override;

    // A pointer press on a button, a "+" or the frames' background.
    void update() override;

    void OnButtonMenuClick(C_Enums::ButtonMenu _but);
    // A "+" beside a skill bar: a locked car only shakes its lock.
    void f_OnButAdd(C_Enums::CarSkill _carSkill);
};
