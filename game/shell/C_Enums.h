/*
 * Groups enumerations with fixed int32_t values in a class that cannot be instantiated, with
 * compile-time name tables for two of them. Each ToString uses the enumerator's value as the index
 * into its table, so those values must run from 0 without gaps and in table order.
 */
#pragma once
// The enumerations the whole game shares. The names of CristalColor and CarSkill are
// also keys of the saved progress, so ToString gives their exact stored spelling.
#include <cstdint>
#include <string_view>

class C_Enums {
public:
    C_Enums() = delete;

    enum class Scenes : int32_t { none = 0, menu = 1, levels = 2, game = 3, finish = 4 };

    // The values skip 9, so do not loop over the range as if each number had an enumerator.
    enum class ButtonMenu : int32_t {
        quit = 0,
        rate = 1,
        site = 2,
        addFriend = 3,
        play = 4,
        left = 5,
        rigth = 6,
        addValue = 7,
        buyCar = 8,
        butBuyCarCristal = 10,
        miss = 11,
        training = 12,
        butCarOpenLeft = 13,
    };

    enum class CristalColor : int32_t { red = 0, green = 1, blue = 2, yellow = 3, purpur = 4 };
    static constexpr int kCristalColorCount = 5;

    enum class CarSkill : int32_t { normal = 0, up = 1, down = 2, rot = 3 };
    static constexpr int kCarSkillCount = 4;

    enum class StatusGame : int32_t { wait = 0, pull = 1, finish = 2, poke = 3 };

    enum class FrameType : int32_t { none = 0, buyCar = 1, training = 2 };

    enum class FrameStatus : int32_t { closed = 0, change = 1, open = 2 };

    // purpur is 4 and selects names[4], the last entry; an integer cast to the enumeration must be
    // within 0 to 4 before it gets here.
    static constexpr std::string_view ToString(CristalColor _color) {
        constexpr std::string_view names[] = {"red", "green", "blue", "yellow", "purpur"};
        return names[static_cast<int>(_color)];
    }
    static constexpr std::string_view ToString(CarSkill _skill) {
        constexpr std::string_view names[] = {"normal", "up", "down", "rot"};
        return names[static_cast<int>(_skill)];
    }
};
