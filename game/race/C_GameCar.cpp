/*
 * Holds the player car's speed, side and crystal counts for one race. f_ActiveOn resets the car
 * and loads the four skills that scale the later speed and side steps, and it needs the mc_this of
 * the panel and the road. m_isSpeedUp, which the race screen, the car's trigger and the bot cars
 * also write, decides whether f_SpeedUp_Down accelerates or brakes. A side change runs as a
 * sequence and holds m_carPosSide at 0 until it is done.
 */
#include "game/race/C_GameCar.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/progress/CE_CarSkills.h"
#include "game/progress/C_Balance.h"
#include "game/progress/C_db.h"
#include "game/race/C_GameCarActive.h"
#include "game/race/C_GamePanel.h"
#include "game/race/C_GameRoad.h"
#include "game/shell/C_Audio.h"
#include "game/shell/C_AudioIndex.h"
#include "game/shell/C_Constants.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Top speed that the speed coefficient is measured against.
constexpr float kAccelerationRate = 0.55f;
constexpr float kBrakingRate = 0.89f;
// About 2.4 times kBrakingRate; the crash factor m_speedDown plays no part in this one.
constexpr float kFinishBrakingRate = 2.1f;
// Height of the car on the screen, in camera half-heights below the centre.
constexpr float kCarHeight = -0.75f;
// Progress per second for each unit of m_carSpeedRot: a skill of 100 would give 3 per second, a
// side change of about a third of a second.
constexpr float kPovorotRate = 0.03f;
// Tilt of the model at full course of the tilt curve, in degrees.
constexpr float kPovorotTilt = 34.0f;
} // namespace

void C_GameCar::f_Init() {
    mc_this = this;
}

A_Scena* C_GameCar::f_ActiveOn() {
    const int id = C_Menu_Cars::m_carActive;
    C_GamePanel::mc_this->f_SetHp(id);
    engine::GameObject* model = f_GetModel(id);
    if (model) {
        model->setActive(true);
    }
    mh_transCar = model ? &model->transform() : nullptr;
    f_Reset();
    m_carSpeedNormal = f_LoadSkill(C_Enums::CarSkill::normal, id);
    m_carSpeedUp = f_LoadSkill(C_Enums::CarSkill::up, id);
    m_carSpeedDown = f_LoadSkill(C_Enums::CarSkill::down, id);
    m_carSpeedRot = f_LoadSkill(C_Enums::CarSkill::rot, id);
    return this;
}

void C_GameCar::f_Reset() {
    mm_takeCristal.fill(0);
    m_carPosSide = engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f;
    f_SetSideX(m_carPosSide * m_posSideWidth);
    f_UpdateCarPos(C_GameRoad::mc_this->f_GetCameraSize());
    m_speedCur = 0.0f;
}

void C_GameCar::f_ActiveOff() {
    // The model is looked up again by number, so this hides the shown one only if m_carActive has
    // not changed since f_ActiveOn.
    if (engine::GameObject* model = f_GetModel(C_Menu_Cars::m_carActive)) {
        model->setActive(false);
    }
    mh_transCar = nullptr;
}

void C_GameCar::f_SpeedUp_Down() {
    const float t = engine::Clock::deltaTime();
    if (m_isSpeedUp) {
        // The limit takes hold one step late: with a top speed of 100, a step from 99.8 to 100.3
        // stands for that frame, and the next accelerating call sets exactly 100. Braking settles
        // on 0 in the same way after a dip below it.
        if (m_speedCur < m_carSpeedNormal) {
            m_speedCur += t * kAccelerationRate * m_carSpeedUp;
        } else {
            m_speedCur = m_carSpeedNormal;
        }
    } else if (m_speedCur > 0.0f) {
        m_speedCur -= t * kBrakingRate * m_carSpeedDown * C_GameCarActive::m_speedDown;
    } else {
        m_speedCur = 0.0f;
    }
}

void C_GameCar::f_SpeedDownForFinish() {
    if (m_speedCur > 0.0f) {
        m_speedCur -= engine::Clock::deltaTime() * kFinishBrakingRate * m_carSpeedDown;
    } else {
        m_speedCur = 0.0f;
    }
}

void C_GameCar::f_UpdateCarPos(float _cameraSize) {
    engine::Vec3 position = mh_trans->position();
    position.y = _cameraSize * kCarHeight;
    mh_trans->setPosition(position);
}

void C_GameCar::f_Povorot() {
    if (m_carPosSide == 0.0f) {
        return;
    }
    C_Audio::f_PlayOneShot(C_AudioIndex::kSoundPovorot);
    startSequence("Povorot", Povorot());
}

engine::Sequence C_GameCar::Povorot() {
    // The target is taken before m_carPosSide becomes 0, the value that makes f_Povorot ignore
    // further taps. From the left (-1) the target is +1, so a course of -1 to +1 moves x from
    // -0.34 to +0.34; from the right the sign mirrors both course and tilt. Nothing corrects x or
    // tilt after the loop, so the ends of the curves decide how the car comes to rest.
    const float target = -m_carPosSide;
    m_carPosSide = 0.0f;
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress += engine::Clock::deltaTime() * kPovorotRate * m_carSpeedRot;
        f_SetSideX(mac_carPovorotWidth.evaluate(progress) * m_posSideWidth * target);
        if (mh_transCar) {
            mh_transCar->setLocalRotationZ(mac_carPovorotRot.evaluate(progress) * -kPovorotTilt *
                                           target);
        }
        co_await engine::NextFrame{};
    }
    m_carPosSide = target;
}

void C_GameCar::f_AddCristal(C_Enums::CristalColor _color) {
    // A pickup is worth the balance's crystals, counted up to the limit of a stored count.
    int& count = mm_takeCristal[static_cast<size_t>(_color)];
    // The sum is formed in long long so that it cannot overflow an int before the limit is
    // applied.
    count = static_cast<int>(
        std::min<long long>(static_cast<long long>(count) + C_Balance::f_Get().m_cristalsPerPickup,
                            C_db::mk_cristalCountMax));
}

void C_GameCar::f_AddCristalInPlayer() {
    // The counts are not cleared here, so a second call before f_Reset would add them again.
    for (int color = 0; color < C_Enums::kCristalColorCount; ++color) {
        C_db::f_ChangeCristalCount(static_cast<C_Enums::CristalColor>(color),
                                   mm_takeCristal[static_cast<size_t>(color)]);
    }
}

engine::Vec3 C_GameCar::f_GetPosCur() const {
    return mh_trans->position();
}

float C_GameCar::f_GetSpeedCurWorld() const {
    return m_speedCur / C_Constants::kSpeedWorldMax;
}

float C_GameCar::f_GetSpeedCurLocal() const {
    // Needs a non-zero m_carSpeedNormal, hence loaded skills. Half the top speed gives 0.5, and
    // the frame that overshoots gives slightly more than 1.
    return m_speedCur / m_carSpeedNormal;
}

bool C_GameCar::f_IsSpeedMax() const {
    // Exact equality works because f_SpeedUp_Down assigns m_carSpeedNormal itself once the limit
    // is reached.
    return m_speedCur == m_carSpeedNormal;
}

void C_GameCar::f_Pull() {
    m_speedCur = 0.0f;
    m_isSpeedUp = true;
}

float C_GameCar::f_LoadSkill(C_Enums::CarSkill _skill, int _idCar) {
    // CE_CarSkills is handed one record at a time, so the value has to be read before the next
    // skill's f_SetData.
    C_db::f_GetCarSkill(C_Enums::ToString(_skill), _idCar, ml_skillRecord);
    CE_CarSkills::f_SetData(ml_skillRecord);
    return CE_CarSkills::f_GetValueNormal();
}

engine::GameObject* C_GameCar::f_GetModel(int _idCar) const {
    // The active car comes from the saved progress: a number without a model shows none.
    if (_idCar < 0 || static_cast<size_t>(_idCar) >= mh_cars.size()) {
        return nullptr;
    }
    return mh_cars[static_cast<size_t>(_idCar)];
}

void C_GameCar::f_SetSideX(float _x) {
    engine::Vec3 position = mh_trans->position();
    position.x = _x;
    mh_trans->setPosition(position);
}
