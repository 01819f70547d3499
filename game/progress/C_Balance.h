#pragma once
// The game's balance numbers in one place: the car table (lives, price, training price, the
// start value, step and trainings of every skill), each level's length and traffic, and
// the crystals one pickup is worth. They are the designed numbers unless the run was
// started with a designer's tuning (f_Set before the content is built). The car table
// reaches the saved progress only when a new progress is written (a car's first start).
#include "engine/base/ProcessStatic.h"
#include "game/shell/C_Enums.h"

#include <array>
#include <cstdint>

class C_Balance {
public:
    C_Balance() = delete;

    static constexpr int kCarCount = 15;
    static constexpr int kLevelCount = 60;
    static constexpr int kBotCarKinds = 15;
    // Thresholds of a draw of [0, kItemRollRange): one more item below each.
    static constexpr int kMoreItemSteps = 7;
    static constexpr int kItemRollRange = 1100;

    struct Skill {
        int m_value;
        int m_step;
        int m_trainings;
        bool operator==(const Skill&) const = default;
    };

    struct Car {
        int m_lives;
        int m_price;                                          // crystals of each colour
        int m_trainingPrice;                                  // crystals per training step
        std::array<Skill, C_Enums::kCarSkillCount> mm_skills; // by C_Enums::CarSkill
        bool operator==(const Car&) const = default;
    };

    struct Level {
        float m_length; // world units
        // The next bot car enters once the last one has gone below this world y.
        float m_nextCarBelow;
        int m_carsOnRoad;       // at most, 1 or 2
        uint32_t m_botCarKinds; // bit k: bot cars of template k come
        // Of 1.1 x the number of levels (66) bot cars, this many carry items.
        int m_itemShare;
        std::array<int, kMoreItemSteps> mm_moreItemsBelow;
        int m_diamondChance; // per cent of the items are diamonds
        bool operator==(const Level&) const = default;
    };

    struct Numbers {
        std::array<Car, kCarCount> mm_cars;
        std::array<Level, kLevelCount> mm_levels;
        int m_cristalsPerPickup;
        bool operator==(const Numbers&) const = default;
    };

    static const Numbers& f_Designed();
    static const Numbers& f_Get();
    static void f_Set(const Numbers& _numbers);

    // The car's row; a number outside the table reads the nearest car's.
    static const Car& f_Car(int _idCar);
    // The selected level's row (C_LevelItem::m_levelSelected), held within the table.
    static const Level& f_LevelSelected();

private:
    static inline engine::ProcessStatic<Numbers> m_numbers{f_Designed()};
};
