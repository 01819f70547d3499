/*
 * Runs the press animation, then flips one of two settings held by C_Audio and redraws the switch
 * from it. No on/off state is kept here, so the picture follows C_Audio at each redraw.
 */
#include "game/garage/C_Menu_ButtonSound.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"
#include "game/shell/C_Constants.h"

void C_Menu_ButtonSound::start() {
    // Sets the picture before the first press, from the setting already in force.
    f_ShowChoice();
}

void C_Menu_ButtonSound::f_Click() {
    startSequence("Click", Click());
}

engine::Sequence C_Menu_ButtonSound::Click() {
    transform().setLocalScale({C_Constants::kPressScale, C_Constants::kPressScale, 1.0f});
    co_await engine::WaitSeconds{C_Constants::kPressSeconds};
    transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (m_isMusic) {
        C_Audio::f_SetMusicOn(!C_Audio::f_IsMusicOn());
    } else {
        C_Audio::f_SetSoundOn(!C_Audio::f_IsSoundOn());
    }
    // Heard only when the effects are on: switching them on says so.
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
    f_ShowChoice();
}

bool C_Menu_ButtonSound::f_IsOn() const {
    return m_isMusic ? C_Audio::f_IsMusicOn() : C_Audio::f_IsSoundOn();
}

void C_Menu_ButtonSound::f_ShowChoice() {
    mh_spRen->setSprite(f_IsOn() ? mp_on : mp_off);
}
