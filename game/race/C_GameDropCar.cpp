/*
 * Runs one bot car from its entry at the top until it leaves the view, then parks it for another
 * run. f_Init numbers and parks it, f_ActiveOn picks the lane and starts PullDropItem, and that
 * sequence moves the car each frame until a limit is passed. It then tells C_GameDropCars and
 * calls f_ActiveOff. f_ShowRndDropPart is a separate call and belongs after f_ActiveOn, because
 * the slots depend on the lane chosen there.
 */
#include "game/race/C_GameDropCar.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/progress/C_Balance.h"
#include "game/progress/C_db.h"
#include "game/race/A_GameRoadPart.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/race/C_GameDropPart.h"
#include "game/race/C_GameRoad.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

namespace {
// A car enters this far above the top edge of the view and leaves the top beyond it.
constexpr float kEnterAboveTop = 1.0f;
// A car leaves at the bottom below this many camera half-heights under the centre.
constexpr float kExitBelow = -1.89f;
// Upward drift per frame when the player is standing.
constexpr float kDriftAway = 0.144f;
constexpr float kParkedY = -15.0f;

// Truncation towards zero; a value beyond the int range saturates.
int truncateToInt(float _value) {
    // The negated test also catches NaN, for which every ordered comparison is false, so the cast
    // below only sees values that fit. The bound is 2^31 because a float cannot hold INT_MAX
    // exactly.
    if (!(_value < 2147483648.0f)) {
        return INT_MAX;
    }
    if (_value < -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(_value);
}

// The item slots a car may still fill, in fixed storage: placing items does not allocate.
struct SlotChoice {
    // Only the first count entries are valid. Eight places cover the first item and seven more, so
    // mm_moreItemsBelow may hold at most seven thresholds.
    std::array<int, 8> slots{};
    size_t count = 0;
};

// Draws without repeats and needs a count of at least 1. From 0, 1, 2, 3 with index 1 it returns
// 1, moves the tail down to leave 0, 2, 3, and lowers count to 3.
int takeRandom(SlotChoice& _from) {
    const auto index = static_cast<size_t>(engine::Random::range(0, static_cast<int>(_from.count)));
    const int value = _from.slots[index];
    std::copy(_from.slots.begin() + static_cast<std::ptrdiff_t>(index) + 1,
              _from.slots.begin() + static_cast<std::ptrdiff_t>(_from.count),
              _from.slots.begin() + static_cast<std::ptrdiff_t>(index));
    --_from.count;
    return value;
}

void setLocalXY(engine::Transform& _trans, float _x, float _y) {
    const engine::Vec3 position = _trans.localPosition();
    _trans.setLocalPosition({_x, _y, position.z});
}
} // namespace

void C_GameDropCar::f_Init(int _indexCar) {
    // The fraction is dropped: 25 levels give 27.5 and so 27.
    m_maxProcent = truncateToInt(static_cast<float>(C_db::f_GetMaxCountLevels()) * 1.1f);
    m_index = _indexCar;
    gameObject().setName(std::to_string(m_index));
    f_ActiveOff();
}

void C_GameDropCar::f_ActiveOn() {
    // f_CarPoke may have hidden the body in an earlier run.
    mh_transCarOnly->gameObject().setActive(true);
    m_isSideLeft = engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f;
    setLocalXY(*mh_transMain, m_isSideLeft * C_GameCar::m_posSideWidth, kEnterAboveTop);
    gameObject().setActive(true);
    startSequence("PullDropItem", PullDropItem());
}

void C_GameDropCar::f_ActiveOff() {
    for (C_GameDropPart* part : mmh_dropPart) {
        part->f_ActiveOff();
    }
    stopSequence("PullDropItem");
    StopPoke();
    setLocalXY(*mh_transMain, 0.0f, kParkedY);
    gameObject().setActive(false);
}

int C_GameDropCar::f_GetIndex() const {
    return m_index;
}

float C_GameDropCar::f_GetPosY() const {
    return mh_transMain->position().y;
}

void C_GameDropCar::f_ShowRndDropPart() {
    // The offset selects the lane's own slots: 4 turns 4-7 into 8-11 for the left lane, 0 keeps
    // 4-7 for the right.
    ShowRndDropPart(m_isSideLeft == -1.0f ? 4 : 0);
}

void C_GameDropCar::f_CarPoke() {
    mh_transCarOnly->gameObject().setActive(false);
    mh_objEffectPoke->setActive(true);
}

engine::Sequence C_GameDropCar::PullDropItem() {
    while (true) {
        // The bot car follows 0.4 of the road's move: a road step of -0.1 gives -0.04, less the
        // traffic's coefficient. The drift adds 0.144 when the player stands, 0.072 at half speed
        // and nothing at top speed, so a slow player sees the car pull away upwards.
        const float dy = A_GameRoadPart::f_GetSpeedCarBot() -
                         C_GameDropCars::mc_this->f_GetCoeficientCarBot() +
                         kDriftAway * (1.0f - C_GameCar::mc_this->f_GetSpeedCurLocal());
        mh_transMain->translate({0.0f, dy, 0.0f});
        const float cameraSize = C_GameRoad::mc_this->f_GetCameraSize();
        // For a camera size of 5 the car leaves above y 6 or below y -9.45. At exactly top speed
        // the upper limit is not applied.
        if (!C_GameCar::mc_this->f_IsSpeedMax() && f_GetPosY() > cameraSize + kEnterAboveTop) {
            f_CarPosMaxTop();
            co_return;
        }
        if (f_GetPosY() < kExitBelow * cameraSize) {
            f_CarPosMaxDown();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void C_GameDropCar::f_CarPosMaxTop() {
    // The traffic is told first, before f_ActiveOff moves the car to its parking place.
    C_GameDropCars::mc_this->f_CarPosMaxTop(*this);
    f_ActiveOff();
}

void C_GameDropCar::f_CarPosMaxDown() {
    C_GameDropCars::mc_this->f_CarPosMaxDown(*this);
    f_ActiveOff();
}

void C_GameDropCar::ShowRndDropPart(int _stepAdd) {
    // The chance (per mille) of carrying any items: the level's share of m_maxProcent; and
    // one more item for every threshold that a draw of [0, kItemRollRange) stays below.
    const C_Balance::Level& level = C_Balance::f_LevelSelected();
    // A share of 10 with m_maxProcent 20 gives 500, so draws 0 to 499 carry items. The division is
    // done in float because whole numbers would give 0 here.
    const int chance = truncateToInt(static_cast<float>(level.m_itemShare) /
                                     static_cast<float>(m_maxProcent) * 1000.0f);
    engine::Log::debug("procent = " + std::to_string(chance));
    if (engine::Random::range(0, 1000) >= chance) {
        return;
    }
    SlotChoice candidates{{0, 1, 2, 3, _stepAdd + 4, _stepAdd + 5, _stepAdd + 6, _stepAdd + 7}, 8};
    SlotChoice chosen;
    chosen.slots[chosen.count++] = takeRandom(candidates);
    // One draw serves all thresholds: with thresholds 50 and 20, a draw of 10 passes both for
    // three items, 30 gives two and 60 leaves the first alone.
    const int roll = engine::Random::range(0, C_Balance::kItemRollRange);
    for (const int threshold : level.mm_moreItemsBelow) {
        if (roll < threshold) {
            chosen.slots[chosen.count++] = takeRandom(candidates);
        }
    }
    for (size_t i = 0; i < chosen.count; ++i) {
        mmh_dropPart[static_cast<size_t>(chosen.slots[i])]->f_ActiveOn();
    }
}

// Runs for each car that f_ActiveOff parks, hit or not, and puts the body back upright at the
// root's origin for the next run.
void C_GameDropCar::StopPoke() {
    C_GameCar::m_isSpeedUp = true;
    mh_transCarOnly->setLocalRotationZ(0.0f);
    setLocalXY(*mh_transCarOnly, 0.0f, 0.0f);
}
