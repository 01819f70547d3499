/*
 * Reads the saved game through C_db on each call and turns its texts into numbers. Levels, prices
 * and skill steps all arrive in the one list s_entries, so each must be parsed before the next
 * such read. The number of cars is found by probing their lives, and the searches over cars are
 * bounded by it.
 */
#include "app/autopilot/SavedProgress.h"

#include "game/levels/C_LevelItem.h"
#include "game/progress/C_db.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>

namespace app::autopilot {

namespace {

// Cars the garage can hold at most; the saved progress says how many there are.
constexpr int kMaxCars = 64;

// Text that does not start with a number, or holds one too large for an int, leaves the value at
// 0; "12a" gives 12.
int toInt(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The cars the garage has: the saved progress gives each of them lives.
int carCount() {
    int cars = 0;
    // The first car without lives ends the count, so lives of 1, 2, 0, 3 make two cars.
    while (cars < kMaxCars && C_db::f_GetHp(cars) > 0) {
        ++cars;
    }
    return cars;
}

} // namespace

const std::vector<int>& SavedProgress::levels() {
    C_db::f_GetLevelData(s_entries);
    s_levels.clear();
    for (const std::string& entry : s_entries) {
        s_levels.push_back(toInt(entry));
    }
    return s_levels;
}

bool SavedProgress::won(int levelValue) {
    return levelValue != C_LevelItem::kLocked && levelValue != C_LevelItem::kOpen;
}

std::optional<int> SavedProgress::nextLevel() {
    const std::vector<int>& values = levels();
    const auto open = std::find(values.begin(), values.end(), C_LevelItem::kOpen);
    // The position counts from 0, unlike RaceResult::level: won, won, open gives 2.
    return open == values.end() ? std::nullopt
                                : std::optional(static_cast<int>(open - values.begin()));
}

int SavedProgress::levelsWon() {
    const std::vector<int>& values = levels();
    return static_cast<int>(std::count_if(values.begin(), values.end(), won));
}

int SavedProgress::carsOwned() {
    const int count = carCount();
    int cars = 0;
    // An unlocked car behind a locked one is not counted: unlocked, locked, unlocked gives 1.
    while (cars < count && !C_db::f_IsCarLock(cars)) {
        ++cars;
    }
    return cars;
}

std::optional<int> SavedProgress::firstLockedCar() {
    const int cars = carCount();
    for (int car = 0; car < cars; ++car) {
        if (C_db::f_IsCarLock(car)) {
            return car;
        }
    }
    return std::nullopt;
}

bool SavedProgress::locked(int car) {
    return C_db::f_IsCarLock(car);
}

int SavedProgress::lives(int car) {
    return C_db::f_GetHp(car);
}

SavedProgress::Crystals SavedProgress::owned() {
    Crystals counts{};
    for (int color = 0; color < kColors; ++color) {
        counts[static_cast<size_t>(color)] =
            C_db::f_GetCristalCount(static_cast<C_Enums::CristalColor>(color));
    }
    return counts;
}

SavedProgress::Crystals SavedProgress::priceOf(std::optional<int> car) {
    Crystals price{};
    if (car) {
        C_db::f_GetCarLockValue(*car, s_entries);
        // Bounded by both lists: colours without an entry stay 0 and surplus entries are ignored.
        for (size_t i = 0; i < price.size() && i < s_entries.size(); ++i) {
            price[i] = toInt(s_entries[i]);
        }
    }
    return price;
}

bool SavedProgress::affords(const Crystals& price) {
    const Crystals have = owned();
    // Each colour must cover its own price: 5 and 2 owned do not pay for 3 and 3.
    return std::equal(price.begin(), price.end(), have.begin(), std::less_equal<>());
}

int SavedProgress::stepsLeft(C_Enums::CarSkill skill, int car) {
    C_db::f_GetCarSkill(C_Enums::ToString(skill), car, s_entries);
    return s_entries.size() > 2 ? toInt(s_entries[2]) : 0;
}

int SavedProgress::stepsLeftOnOwnedCars() {
    int steps = 0;
    const int cars = carCount();
    for (int car = 0; car < cars; ++car) {
        // The lock is part of the loop condition, so a locked car adds no steps.
        for (int skill = 0; !C_db::f_IsCarLock(car) && skill < C_Enums::kCarSkillCount; ++skill) {
            steps += stepsLeft(static_cast<C_Enums::CarSkill>(skill), car);
        }
    }
    return steps;
}

} // namespace app::autopilot
