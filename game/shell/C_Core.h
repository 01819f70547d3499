#pragma once
// The root component: starts everything when the game starts and switches between the
// three top-level screens (menu, level map, race) behind the fader.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"

class A_Scena;
class C_Fader;
class C_Audio;
class C_Effector;

class C_Core : public engine::Component {
public:
    static inline engine::ProcessStatic<C_Core*> mc_this{nullptr};

    // Designer-set.
    A_Scena* mc_menu = nullptr;
    A_Scena* mc_level = nullptr;
    A_Scena* mc_game = nullptr;
    A_Scena* mc_finish = nullptr; // owned by the race screen, not switched from here
    C_Fader* mc_fader = nullptr;
    C_Audio* mc_audio = nullptr;
    C_Effector* mc_effector = nullptr;

    static inline engine::ProcessStatic<A_Scena*> mc_scenaActive{nullptr};
    // The shared result of every screen's touch ray cast.
    static inline engine::ProcessStatic<engine::RaycastHit> m_hit;
    // World x of the view's left edge, measured at start-up.
    static inline engine::ProcessStatic<float> m_minX{0.0f};

    void start() override;
    bool onMessage(std::string_view name, const std::any& argument) override;

    void f_InitAll();
    // Fades to the next screen; the switch itself happens when the view is dark.
    void f_ScenaNext(A_Scena* _scenaNext);
    void OnChangeScena(A_Scena* _newScenaActive);
};
