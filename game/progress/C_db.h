#pragma once
// The saved progress: the only place that survives a restart. A static class over the
// settings store that fixes every key and stored text format: the fifteen cars (lives,
// lock, unlock price, four skill records), the crystals of each colour, the active car
// and the state of the sixty levels. The first start writes the defaults.
#include "engine/base/ProcessStatic.h"
#include "game/shell/C_Enums.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

class C_db {
public:
    C_db() = delete;

    static constexpr std::string_view mk_carSkillNormal = "normal";
    static constexpr std::string_view mk_carSkillUp = "up";
    static constexpr std::string_view mk_carSkillDown = "down";
    static constexpr std::string_view mk_carSkillRot = "rot";

    static void f_Init();
    static void f_InitCar(int _idCar);

    static int f_GetCarActive();
    // Stores the car the race runs with, so that the garage shows it at the next start.
    static void f_SetCarActive(int _idCar);
    static bool f_IsCarLock(int _idCar);
    // Five entries, one per crystal colour.
    static std::vector<std::string> f_GetCarLockValue(int _idCar);
    // The same into _entries: a caller that reads often keeps one list and so needs no new
    // memory (likewise for the skill records and the level data below).
    static void f_GetCarLockValue(int _idCar, std::vector<std::string>& _entries);
    static void f_CarOpen(int _idCar, bool _isEffect);
    // True when there is no car to the left or it is still locked.
    static bool f_IsCarLeftOpen(int _idCar);
    static int f_GetHp(int _idCar);

    // _carSkill is a CarSkill name; three entries: value, step, balance.
    static std::vector<std::string> f_GetCarSkill(std::string_view _carSkill, int _idCar);
    static void f_GetCarSkill(std::string_view _carSkill, int _idCar,
                              std::vector<std::string>& _entries);
    static void f_CarSkillTraining(std::string_view _carSkill, int _idCar, std::string_view _value);

    // A crystal count stays within 0..mk_cristalCountMax in normal play; a change that would
    // pass a limit of a stored integer stops at it.
    static constexpr int mk_cristalCountMax = std::numeric_limits<int>::max();

    static int f_GetCristalCount(C_Enums::CristalColor _cristalColor);
    static void f_ChangeCristalCount(C_Enums::CristalColor _cristalColor, int _countAdd);
    // Takes a price off a count, by the same rule (a price read from a damaged record may be
    // any integer, the lowest one too, so it is never negated on its own).
    static void f_SpendCristalCount(C_Enums::CristalColor _cristalColor, int _price);

    // The player's sound choices, on unless turned off. Stored only once the player
    // changes them; a missing key is a sound that was never turned off.
    static bool f_IsMusicOn();
    static void f_SetMusicOn(bool _isOn);
    static bool f_IsSoundOn();
    static void f_SetSoundOn(bool _isOn);

    static int f_GetMaxCountLevels();
    // One entry per level: "0" locked, "9" open, "1".."3" best stars.
    static std::vector<std::string> f_GetLevelData();
    static void f_GetLevelData(std::vector<std::string>& _entries);
    // Records a won race of the selected level with 1 to 3 stars.
    static void f_UpdataLevelData(int _starCount);

private:
    static constexpr std::string_view mk_carActive = "ca";
    static constexpr std::string_view mk_carLock = "cl";
    static constexpr std::string_view mk_carLockValue = "clv";
    static constexpr std::string_view mk_carHp = "ch";
    static constexpr std::string_view mk_levelData = "ld";
    static constexpr std::string_view mk_musicOff = "musicOff";
    static constexpr std::string_view mk_soundOff = "soundOff";

    // Reports a loaded count outside 0..mk_cristalCountMax.
    static void f_CheckCristalCount(C_Enums::CristalColor _cristalColor);
    // Stores a count, stopped at the limits of a stored integer.
    static void f_SetCristalCountWithin(C_Enums::CristalColor _cristalColor, long long _count);

    // f_UpdataLevelData's entries and text, their storage kept from one win to the next.
    static inline engine::ProcessStatic<std::vector<std::string>> ml_levelEntries;
    static inline engine::ProcessStatic<std::string> m_levelText;
};
