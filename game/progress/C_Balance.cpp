/*
 * Expands the constant tables below into one full set of numbers, built once, and serves lookups
 * from a second set that starts as a copy of it. f_Set replaces that second set as a whole, and
 * f_Car and f_LevelSelected read through f_Get, so they follow it while f_Designed keeps the built
 * values. Both lookups hold their index within the table, so they return a row for any number.
 */
#include "game/progress/C_Balance.h"

#include "game/levels/C_LevelItem.h"

#include <algorithm>

namespace {

// The factory table: lives, price and the four skills' start values, with the trainings
// every skill of the car has.
struct CarRow {
    int lives;
    int price;
    int normal, up, down, rot;
    int trainings;
};

// A row's position is the car's number. A row left out would still compile and leave a car of
// zeros at the end.
constexpr std::array<CarRow, C_Balance::kCarCount> kCars{{
    {1, 0, 80, 18, 35, 38, 3},
    {1, 3, 90, 21, 45, 42, 3},
    {1, 5, 100, 24, 55, 46, 3},
    {2, 10, 110, 27, 65, 50, 4},
    {2, 20, 120, 30, 75, 54, 4},
    {2, 30, 130, 34, 85, 58, 4},
    {3, 50, 140, 38, 100, 62, 4},
    {3, 75, 150, 44, 115, 66, 5},
    {3, 100, 160, 48, 130, 70, 5},
    {4, 150, 170, 52, 145, 74, 5},
    {4, 200, 180, 58, 160, 78, 5},
    {4, 250, 190, 64, 175, 82, 6},
    {5, 300, 200, 70, 190, 86, 6},
    {5, 400, 210, 80, 205, 90, 6},
    {5, 500, 220, 90, 230, 94, 6},
}};
constexpr int kStepNormal = 5;
constexpr int kStepUp = 2;
constexpr int kStepDown = 4;
constexpr int kStepRot = 1;

// Dearer cars train dearer: 5 crystals a step for cars 0 to 4, 10 up to car 9, then 20.
constexpr int trainingPrice(int _idCar) {
    return _idCar < 5 ? 5 : _idCar < 10 ? 10 : 20;
}

// The length grows evenly: level 0 gets 44, level 59 gets 44 + 3 x 59 = 221.
constexpr float kLevelLengthBase = 44.0f;
constexpr float kLevelLengthStep = 3.0f;
constexpr float kNextCarBelow = -0.15f;
constexpr int kCarsOnRoad = 2;
// Bits 0 to 14 set, one for each of the 15 kinds.
constexpr uint32_t kAllBotCarKinds = (1u << C_Balance::kBotCarKinds) - 1u;
// 64 of 66 bot cars (1.1 x the number of levels) carry items: 969 per mille.
constexpr int kItemShare = 64;
// Ascending thresholds: a draw of 500 lies below the last four and gives four more items, one of
// 950 or above gives none.
constexpr std::array<int, C_Balance::kMoreItemSteps> kMoreItemsBelow{150, 300, 450, 610,
                                                                     750, 880, 950};
constexpr int kDiamondChance = 14;

C_Balance::Numbers designed() {
    C_Balance::Numbers numbers{};
    for (size_t id = 0; id < kCars.size(); ++id) {
        const CarRow& row = kCars[id];
        // C_db picks a skill by its CarSkill value, so the order normal, up, down, rot must match
        // that enum. Car 5 gets training price 10 and a normal skill of 130, trainable to 130 + 5
        // x 4 = 150.
        numbers.mm_cars[id] = {row.lives,
                               row.price,
                               trainingPrice(static_cast<int>(id)),
                               {{{row.normal, kStepNormal, row.trainings},
                                 {row.up, kStepUp, row.trainings},
                                 {row.down, kStepDown, row.trainings},
                                 {row.rot, kStepRot, row.trainings}}}};
    }
    for (size_t level = 0; level < numbers.mm_levels.size(); ++level) {
        numbers.mm_levels[level] = {kLevelLengthBase + kLevelLengthStep * static_cast<float>(level),
                                    kNextCarBelow,
                                    kCarsOnRoad,
                                    kAllBotCarKinds,
                                    kItemShare,
                                    kMoreItemsBelow,
                                    kDiamondChance};
    }
    numbers.m_cristalsPerPickup = 1;
    return numbers;
}

} // namespace

const C_Balance::Numbers& C_Balance::f_Designed() {
    // Built on the first call, so m_numbers can start from it whichever file's statics are set up
    // first.
    static const Numbers numbers = designed();
    return numbers;
}

const C_Balance::Numbers& C_Balance::f_Get() {
    return m_numbers.value();
}

void C_Balance::f_Set(const Numbers& _numbers) {
    m_numbers = _numbers;
}

const C_Balance::Car& C_Balance::f_Car(int _idCar) {
    return f_Get().mm_cars[static_cast<size_t>(std::clamp(_idCar, 0, kCarCount - 1))];
}

const C_Balance::Level& C_Balance::f_LevelSelected() {
    const int level =
        std::clamp(static_cast<int>(C_LevelItem::m_levelSelected), 0, kLevelCount - 1);
    return f_Get().mm_levels[static_cast<size_t>(level)];
}
