/*
 * Runs the level map from f_ActiveOn to f_ActiveOff. A press found in update goes to the tile or
 * button under the pointer, which plays its press animation and then raises a value through
 * C_Events. That value comes back to OnButtonMenuClick, which turns the page or changes the
 * screen. The subscription is made and removed with the screen, so clicks raised elsewhere are not
 * handled here while it is off.
 */
#include "game/levels/C_Level.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu.h"
#include "game/levels/C_LevelBubble.h"
#include "game/levels/C_LevelBut.h"
#include "game/levels/C_LevelControler.h"
#include "game/levels/C_LevelItem.h"
#include "game/race/C_Game.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Events.h"
#include "game/shell/C_GameTouch.h"

namespace {
constexpr float kWaveSpeed = 0.08f; // background offset per second
} // namespace

void C_Level::f_Init() {
    mc_this = this;
    mc_levelControler->f_Init();
}

A_Scena* C_Level::f_ActiveOn() {
    C_Events::f_Subscribe<&C_Level::OnButtonMenuClick>(*this);
    gameObject().setActive(true);
    // The tiles take their sprites from C_Level::mc_this, so f_Init must have run before this.
    mc_levelControler->f_Load();
    mc_bubble->f_ActiveOn();
    f_SetWave(0.0f);
    C_Audio::f_PlayLoop(C_AudioIndex::kLoopBubbles);
    C_Audio::f_PlayMusic(C_AudioIndex::kMusicMenu);
    return A_Scena::f_ActiveOn();
}

void C_Level::f_Reset() {}

void C_Level::f_ActiveOff() {
    C_Events::f_Unsubscribe<&C_Level::OnButtonMenuClick>(*this);
    mc_bubble->f_ActiveOff();
    C_Audio::f_StopLoop();
    A_Scena::f_ActiveOff();
}

void C_Level::update() {
    if (world().pointer().wentDown()) {
        f_OnPress();
    }
    // At 0.08 per second the offset grows by 1 every 12.5 s; f_ActiveOn starts it again from 0.
    f_SetWave(m_waveX + engine::Clock::deltaTime() * kWaveSpeed);
}

void C_Level::f_OnPress() {
    engine::GameObject* hit = C_GameTouch::f_CastPointer();
    if (!hit) {
        return;
    }
    // The tag selects which component to look for; a hit object without that component is ignored.
    if (hit->tag() == "but") {
        if (auto* tile = hit->getComponent<C_LevelItem>()) {
            tile->f_Click();
        }
    } else if (hit->tag() == "but2") {
        if (auto* button = hit->getComponent<C_LevelBut>()) {
            button->f_Click();
        }
    }
}

void C_Level::f_SetWave(float _waveX) {
    m_waveX = _waveX;
    mh_meshRender->material().textureOffset = {m_waveX, 0.0f};
}

void C_Level::OnButtonMenuClick(C_Enums::ButtonMenu _but) {
    using But = C_Enums::ButtonMenu;
    switch (_but) {
    case But::quit:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        C_Core::mc_this->f_ScenaNext(C_Menu::mc_this);
        break;
    case But::play:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundSelect);
        // The tile has already stored its index in C_LevelItem::m_levelSelected before raising
        // this value.
        C_Core::mc_this->f_ScenaNext(C_Game::mc_this);
        break;
    case But::left:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        // Needs no check here, as f_PageChange ignores a step beyond the first or last page.
        mc_levelControler->f_PageChange(-1);
        break;
    case But::rigth:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        mc_levelControler->f_PageChange(1);
        break;
    default:
        break;
    }
}
