/*
 * Compares the race with what the previous frame saw and acts on the changes: the screen's wake
 * lock follows the racing, and a crash or a win vibrates once.
 */
#include "app/web/WebPhone.h"

#include "engine/backends/web/WebDevice.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCarActive.h"
#include "game/race/C_GameFinish.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_Core.h"

namespace app::web {
namespace {

constexpr const char* kCrashBuzz = "60";
constexpr const char* kWinBuzz = "80,60,80,60,160";

// Whether the player has the game's effects on (the garage's effects switch): vibrations
// are effects.
bool effectsOn() {
    return C_Audio::f_IsSoundOn();
}

} // namespace

WebPhone::~WebPhone() {
    if (m_racing) {
        engine::web::WebDevice::keepAwake(false);
    }
}

void WebPhone::frame() {
    const C_Enums::StatusGame status = C_Game::me_statusGame.value();
    // The null check keeps a missing race from matching a missing screen.
    const bool racing = status == C_Enums::StatusGame::pull && C_Game::mc_this.value() &&
                        C_Core::mc_scenaActive == C_Game::mc_this.value();
    if (racing != m_racing) {
        m_racing = racing;
        engine::web::WebDevice::keepAwake(racing);
    }
    const bool crashed = C_GameCarActive::m_isPoke.value();
    const bool won = status == C_Enums::StatusGame::finish &&
                     m_status != C_Enums::StatusGame::finish && C_GameFinish::m_isWin.value();
    // A crash flag that stays up for 30 frames buzzes on the first; a win in the same frame takes
    // precedence.
    if (effectsOn() && ((crashed && !m_crashed) || won)) {
        engine::web::WebDevice::vibrate(won ? kWinBuzz : kCrashBuzz);
    }
    // Remembered with effects off too, so switching them on does not buzz for an old crash.
    m_crashed = crashed;
    m_status = status;
}

} // namespace app::web
