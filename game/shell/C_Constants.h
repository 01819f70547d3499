#pragma once
// Numbers that several parts of the game share.
class C_Constants {
public:
    C_Constants() = delete;

    // The world speed a car's speed is measured against: its speed coefficient is
    // speed / kSpeedWorldMax.
    static constexpr float kSpeedWorldMax = 250.0f;

    // A pressed button shrinks to this scale (x and y) and returns after kPressSeconds.
    static constexpr float kPressScale = 0.92f;
    static constexpr float kPressSeconds = 0.13f;
};
