/*
 * Runs the garage menu scene and turns presses into actions. On a press, update finds the object
 * under the pointer and clicks the button component that its tag calls for. Menu actions arrive
 * separately in OnButtonMenuClick, through an event subscription held from f_ActiveOn to
 * f_ActiveOff, and go on to the cars, the frames, the plug-in or the next scene. f_OnButAdd is the
 * way into skill training.
 */
#include "game/garage/C_Menu.h"

#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu_Button.h"
#include "game/garage/C_Menu_ButtonSound.h"
#include "game/garage/C_Menu_ButtonSpeedAdd.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_FrameCarBuy.h"
#include "game/garage/C_Menu_FrameSkiilTraining.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/garage/C_Menu_UI_Skills.h"
#include "game/levels/C_Level.h"
#include "game/progress/C_db.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Events.h"
#include "game/shell/C_GameTouch.h"
#include "plugin/PellixManager.h"

namespace {

// The plug-in's facade; empty only before the game's start-up has created the plug-in.
template <class Call> void onPlugin(Call call) {
    if (PellixManager* manager = PellixManager::getInstance()) {
        call(*manager);
    }
}

} // namespace

void C_Menu::f_Init() {
    // Set before the parts are initialised, so that the menu can already be reached through
    // mc_this while their f_Init runs.
    mc_this = this;
    gameObject().setActive(true);
    mh_objButLeft->setActive(false);
    mh_objButRigth->setActive(false);
    mc_frames->f_Init();
    mc_UISkills->f_Init();
    mc_cars->f_Init();
}

A_Scena* C_Menu::f_ActiveOn() {
    C_Events::f_Subscribe<&C_Menu::OnButtonMenuClick>(*this);
    gameObject().setActive(true);
    // The cars are initialised again on each activation, not just once in f_Init.
    mc_cars->f_Init();
    C_Audio::f_PlayMusic(C_AudioIndex::kMusicMenu);
    return A_Scena::f_ActiveOn();
}

void C_Menu::f_Reset() {}

void C_Menu::f_ActiveOff() {
    // Pairs with the subscription in f_ActiveOn; without it the menu would go on handling button
    // events while another scene is active.
    C_Events::f_Unsubscribe<&C_Menu::OnButtonMenuClick>(*this);
    mc_frames->f_CloseAtOnce();
    A_Scena::f_ActiveOff();
}

void C_Menu::update() {
    // True only for the frame of the press, so holding the pointer down does not click again.
    if (!world().pointer().wentDown()) {
        return;
    }
    engine::GameObject* hit = C_GameTouch::f_CastPointer();
    if (!hit) {
        return;
    }
    // The tag decides which component is looked for, and a tagged object without that component
    // does nothing. The background is matched by name, and only when none of the three tags
    // applies.
    if (hit->tag() == "but") {
        if (auto* button = hit->getComponent<C_Menu_Button>()) {
            button->f_Click();
        }
    } else if (hit->tag() == "but2") {
        if (auto* button = hit->getComponent<C_Menu_ButtonSpeedAdd>()) {
            button->f_Click();
        }
    } else if (hit->tag() == mk_tagSound) {
        if (auto* button = hit->getComponent<C_Menu_ButtonSound>()) {
            button->f_Click();
        }
    } else if (hit->name() == mk_framesBackground) {
        C_Menu_Frames::mc_this->f_HideFrameActive(false);
    }
}

void C_Menu::OnButtonMenuClick(C_Enums::ButtonMenu _but) {
    using But = C_Enums::ButtonMenu;
    // While this is set, play, buyCar and butCarOpenLeft are ignored without a sound; the other
    // actions do not check it.
    const bool isCarShow = C_Menu_Cars::m_isCarShow;
    switch (_but) {
    case But::quit:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        onPlugin([](PellixManager& plugin) { plugin.AppTryQuit(); });
        break;
    case But::rate:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        onPlugin([](PellixManager& plugin) { plugin.RateApp(); });
        break;
    case But::site:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        onPlugin([](PellixManager& plugin) { plugin.OpenSite(); });
        break;
    case But::play:
        if (!isCarShow) {
            C_Audio::f_PlayOneShot(C_AudioIndex::kSoundSelect);
            C_Core::mc_this->f_ScenaNext(C_Level::mc_this);
        }
        break;
    case But::left:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        // The argument is the direction of the step: -1 here, 1 for the opposite button.
        mc_cars->f_CarChangeShow(-1);
        break;
    case But::rigth:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        mc_cars->f_CarChangeShow(1);
        break;
    case But::buyCar:
        if (!isCarShow) {
            C_Audio::f_PlayOneShot(C_AudioIndex::kSoundSelect);
            C_Menu_FrameCarBuy::mc_this->f_Show(C_Menu_Cars::m_carPrevire);
        }
        break;
    case But::butBuyCarCristal:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundOther);
        C_Menu_FrameCarBuy::mc_this->f_BuyCristal();
        break;
    case But::training:
        C_Audio::f_PlayOneShot(C_AudioIndex::kSoundSelect);
        C_Menu_FrameSkiilTraining::mc_this->f_Training();
        break;
    case But::butCarOpenLeft:
        if (!isCarShow) {
            C_Audio::f_PlayOneShot(C_AudioIndex::kSoundSelect);
            C_Menu_Cars::mc_this->f_GoTo_CarLockFirst();
        }
        break;
    case But::miss: // an action that does not apply; the training frame says why
        C_Menu_FrameSkiilTraining::mc_this->f_TrainingRefused();
        break;
    default: // addFriend, addValue: nothing to do here
        break;
    }
}

void C_Menu::f_OnButAdd(C_Enums::CarSkill _carSkill) {
    // A locked car never reaches the training frame: f_LockActive is called on the cars instead,
    // and the chosen skill is dropped.
    if (C_db::f_IsCarLock(C_Menu_Cars::m_carPrevire)) {
        mc_cars->f_LockActive();
        return;
    }
    C_Menu_FrameSkiilTraining::mc_this->f_Show(_carSkill);
}
