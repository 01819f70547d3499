/*
 * Turns contacts of the player car into race events, chosen by the other object's tag: "cri" for
 * items, "car" for bot cars and "fin" for the finish line. update adds the crossing that no
 * contact reported, and both ways end in f_TakeFinish. A crash that leaves lives runs Poke, during
 * which m_isPoke keeps further crashes out and m_speedDown strengthens the braking in
 * C_GameCar::f_SpeedUp_Down.
 */
#include "game/race/C_GameCarActive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropPart.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GamePanel.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"
#include "game/shell/C_Effector.h"

namespace {
// Raises the braking rate from 0.89 to about 2.07 per unit of m_carSpeedDown.
constexpr float kPokeBraking = 2.33f;
// Length of both the hard braking and the protection, since Poke ends them together.
constexpr float kPokeSeconds = 0.89f;

constexpr int kEffectDiamantGreen = 0;
constexpr int kEffectDiamantOther = 1;
constexpr int kEffectPoke = 2;
} // namespace

void C_GameCarActive::f_Reset() {
    m_isPoke = false;
    m_speedDown = 1.0f;
    C_GameCar::m_isSpeedUp = true;
}

void C_GameCarActive::onTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& object = other.gameObject();
    if (object.tag() == "cri") {
        if (C_GameDropPart* part = object.getComponentInParent<C_GameDropPart>()) {
            f_TakeDropPart(*part);
        }
    } else if (object.tag() == "car") {
        if (!m_isPoke) {
            f_TakeCarPoke(object);
        }
    } else if (object.tag() == "fin") {
        f_TakeFinish();
    }
}

void C_GameCarActive::update() {
    const engine::GameObject& line = C_GameFinish::mc_this->mh_transFinishLine->gameObject();
    // The line is out only near the end of a race: no look-ups before.
    const auto* lineBox =
        line.activeInHierarchy() ? line.getComponent<engine::BoxCollider2D>() : nullptr;
    const auto* carBox = lineBox ? gameObject().getComponent<engine::BoxCollider2D>() : nullptr;
    if (!carBox) {
        // Forgets the last position, so a line hidden while above the car does not count as
        // crossed when it next appears below.
        m_isFinishLineAbove = false;
        return;
    }
    const engine::Rect lineRect = lineBox->worldBounds();
    const engine::Rect carRect = carBox->worldBounds();
    const bool below = lineRect.y + lineRect.height <= carRect.y;
    // Touching in either frame is a contact of its own, so only a jump from wholly above
    // to wholly below is a crossing that no contact reported.
    if (m_isFinishLineAbove && below) {
        f_TakeFinish();
    }
    m_isFinishLineAbove = lineRect.y >= carRect.y + carRect.height;
}

void C_GameCarActive::f_TakeDropPart(C_GameDropPart& _part) {
    const bool isCristal = _part.f_IsCristal();
    C_Audio::f_PlayOneShot(isCristal ? C_AudioIndex::kSoundCristal : C_AudioIndex::kSoundDiamant);
    // Reading the colour collects the item.
    const C_Enums::CristalColor color = _part.f_GetColor();
    if (isCristal) {
        C_GameCar::mc_this->f_AddCristal(color);
        return;
    }
    const int effect =
        color == C_Enums::CristalColor::green ? kEffectDiamantGreen : kEffectDiamantOther;
    C_Effector::mc_this->Show(effect, C_GameCar::mc_this->f_GetPosCur());
    C_GamePanel::mc_this->f_SetFullProgress(color);
}

void C_GameCarActive::f_TakeCarPoke(engine::GameObject& _carBot) {
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundPoke);
    if (C_GameDropCar* carBot = _carBot.getComponentInParent<C_GameDropCar>()) {
        carBot->f_CarPoke();
    }
    C_Effector::mc_this->Show(kEffectPoke, C_GameCar::mc_this->f_GetPosCur());
    // The last life skips Poke, because its closing f_Reset would set m_isSpeedUp again after
    // f_FinishEND had cleared it.
    if (C_GamePanel::mc_this->f_Poke() <= 0) {
        C_Game::mc_this->f_FinishEND();
    } else {
        startSequence("Poke", Poke());
    }
}

void C_GameCarActive::f_TakeFinish() {
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundFinish);
    C_Effector::mc_this->ShowFinish();
    C_Game::mc_this->f_FinishOK();
}

// Protection and braking begin together, and f_Reset undoes both after the wait and lets the car
// accelerate again.
engine::Sequence C_GameCarActive::Poke() {
    m_isPoke = true;
    C_GameCar::m_isSpeedUp = false;
    m_speedDown = kPokeBraking;
    co_await engine::WaitSeconds{kPokeSeconds};
    f_Reset();
}
