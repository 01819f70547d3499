/*
 * Starts the game's services and screens, shows the menu and later switches between screens. A
 * switch goes through the fader, which receives this object, a message name and the next screen;
 * onMessage answers that name by making the exchange.
 */
#include "game/shell/C_Core.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/progress/C_db.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_Effector.h"
#include "game/shell/C_Fader.h"
#include "plugin/PellixManager.h"
#include "plugin/PxFirebase.h"
#include "plugin/PxSupport.h"

namespace {
constexpr std::string_view kChangeScena = "OnChangeScena";
}

void C_Core::start() {
    m_minX = engine::Camera::main()->screenToWorldPoint({0, 0, 0}).x;
    f_InitAll();
    // Only the read that creates the plug-in, the process's first start, comes back empty.
    if (!PellixManager::getInstance()) {
        PxFirebase::Init();
    }
    // Must follow f_InitAll, which ends by switching all three screens off.
    mc_scenaActive = mc_menu->f_ActiveOn();
}

void C_Core::f_InitAll() {
    mc_this = this;
    C_db::f_Init();
    mc_audio->f_Init();
    C_Effector::mc_this = mc_effector;
    if (mc_effector) {
        mc_effector->f_Init();
    }
    for (A_Scena* scena : {mc_menu, mc_level, mc_game}) {
        scena->f_Init();
    }
    // A separate loop, so every screen is initialised before the first is switched off.
    for (A_Scena* scena : {mc_menu, mc_level, mc_game}) {
        scena->f_ActiveOff();
    }
}

void C_Core::f_ScenaNext(A_Scena* _scenaNext) {
    mc_fader->f_Start(&gameObject(), std::string(kChangeScena), _scenaNext);
}

void C_Core::OnChangeScena(A_Scena* _newScenaActive) {
    mc_scenaActive->f_ActiveOff();
    PxSupport::InterstitialShow();
    mc_scenaActive = _newScenaActive->f_ActiveOn();
}

bool C_Core::onMessage(std::string_view name, const std::any& argument) {
    if (name != kChangeScena) {
        return false;
    }
    // The argument must hold exactly an A_Scena*; std::any_cast throws on a pointer to a derived
    // class.
    OnChangeScena(std::any_cast<A_Scena*>(argument));
    return true;
}
