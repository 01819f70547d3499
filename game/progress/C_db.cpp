/*
 * Translates each piece of progress to a key of the current world's settings store and back,
 * reading the store on every call instead of keeping a copy. f_Init comes first: it writes what is
 * missing and replaces unusable texts, and the getters and setters then rely on those keys. List
 * records are stored as one comma text, split by C_dbText on reading and padded to the expected
 * length. Crystal changes and spendings meet in one function that limits the count, and a won race
 * rewrites the whole level list.
 */
#include "game/progress/C_db.h"

#include "engine/base/Log.h"
#include "engine/world/World.h"
#include "game/levels/C_LevelItem.h"
#include "game/progress/C_Balance.h"
#include "game/progress/C_dbText.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr int kCarCount = C_Balance::kCarCount;
constexpr int kLevelCount = C_Balance::kLevelCount;
constexpr size_t kSkillEntries = 3;

constexpr std::string_view kLevelLocked = "0";
constexpr std::string_view kLevelOpen = "9";

engine::SettingsStore& store() {
    return engine::World::current().store();
}

// Prefix and number are joined without a separator: the lock of car 3 is "cl3", its price "clv3".
// A prefix must not end in a digit, or two cars' keys could coincide.
std::string key(std::string_view _prefix, int _idCar) {
    return std::string(_prefix) + std::to_string(_idCar);
}

std::string skillRecord(int _value, int _step, int _balance) {
    return std::to_string(_value) + "," + std::to_string(_step) + "," + std::to_string(_balance);
}

// Every colour costs the same: with five colours, a price of 30 becomes "30,30,30,30,30".
std::string priceText(int _price) {
    return C_dbText::f_Join(
        std::vector<std::string>(C_Enums::kCristalColorCount, std::to_string(_price)));
}

// A new progress has level 0 open and the rest locked: "9,0,0" and so on.
std::string defaultLevelData() {
    std::vector<std::string> entries(kLevelCount, std::string(kLevelLocked));
    entries.front() = kLevelOpen;
    return C_dbText::f_Join(entries);
}

} // namespace

void C_db::f_Init() {
    // Runs for all cars at every start, not only the first, because it also restores unusable
    // records.
    for (int id = 0; id < kCarCount; ++id) {
        f_InitCar(id);
    }
    // The red count stands for all colours: while its key exists none is touched, and without it
    // each colour starts at 0.
    if (!store().hasKey(C_Enums::ToString(C_Enums::CristalColor::red))) {
        for (int color = 0; color < C_Enums::kCristalColorCount; ++color) {
            store().setInt(C_Enums::ToString(static_cast<C_Enums::CristalColor>(color)), 0);
        }
    }
    if (!store().hasKey(mk_carActive)) {
        store().setInt(mk_carActive, 0);
    }
    // Asks for text, not just for the key, so a value of another type is also replaced by the
    // default list.
    if (!store().hasText(mk_levelData)) {
        store().setString(mk_levelData, defaultLevelData());
    }
    // Comes after the defaults are written; it only logs and leaves the counts as they are.
    for (int color = 0; color < C_Enums::kCristalColorCount; ++color) {
        f_CheckCristalCount(static_cast<C_Enums::CristalColor>(color));
    }
}

// A car counts as initialised once its lives are stored; a text record of it that holds
// an integer is unusable and gets its factory value again.
void C_db::f_InitCar(int _idCar) {
    if (_idCar < 0 || _idCar >= kCarCount) {
        return;
    }
    // Read before the lives are stored, because storing them creates this very key and the loop at
    // the end still needs the earlier answer.
    const bool isInitialised = store().hasKey(key(mk_carHp, _idCar));
    const C_Balance::Car& car = C_Balance::f_Car(_idCar);
    if (!isInitialised) {
        store().setInt(key(mk_carHp, _idCar), car.m_lives);
        // The first car is open from the start.
        store().setInt(key(mk_carLock, _idCar), _idCar == 0 ? 0 : 1);
    }
    // Builds the factory text of one skill; car 0's normal skill gives "80,5,3".
    auto skill = [&](C_Enums::CarSkill _skill) {
        const C_Balance::Skill& row = car.mm_skills[static_cast<size_t>(_skill)];
        return skillRecord(row.m_value, row.m_step, row.m_trainings);
    };
    const std::pair<std::string_view, std::string> records[] = {
        {mk_carLockValue, priceText(car.m_price)},
        {mk_carSkillNormal, skill(C_Enums::CarSkill::normal)},
        {mk_carSkillUp, skill(C_Enums::CarSkill::up)},
        {mk_carSkillDown, skill(C_Enums::CarSkill::down)},
        {mk_carSkillRot, skill(C_Enums::CarSkill::rot)},
    };
    for (const auto& [prefix, text] : records) {
        const std::string recordKey = key(prefix, _idCar);
        // A new car gets all five records. For an initialised car only a key that exists without
        // text is rewritten, so trained values and their remaining steps survive a restart.
        if (!isInitialised || (store().hasKey(recordKey) && !store().hasText(recordKey))) {
            store().setString(recordKey, text);
        }
    }
}

int C_db::f_GetCarActive() {
    return store().getInt(mk_carActive);
}

void C_db::f_SetCarActive(int _idCar) {
    store().setInt(mk_carActive, _idCar);
}

bool C_db::f_IsMusicOn() {
    // The stored flag is inverted, so that a missing key, read as 0, means on.
    return store().getInt(mk_musicOff) == 0;
}

void C_db::f_SetMusicOn(bool _isOn) {
    store().setInt(mk_musicOff, _isOn ? 0 : 1);
}

bool C_db::f_IsSoundOn() {
    return store().getInt(mk_soundOff) == 0;
}

void C_db::f_SetSoundOn(bool _isOn) {
    store().setInt(mk_soundOff, _isOn ? 0 : 1);
}

bool C_db::f_IsCarLock(int _idCar) {
    return store().getInt(key(mk_carLock, _idCar)) != 0;
}

std::vector<std::string> C_db::f_GetCarLockValue(int _idCar) {
    std::vector<std::string> entries;
    f_GetCarLockValue(_idCar, entries);
    return entries;
}

void C_db::f_GetCarLockValue(int _idCar, std::vector<std::string>& _entries) {
    // Padding to one entry per colour lets callers index by colour; a price missing from a short
    // record reads as "0".
    C_dbText::f_SplitInto(store().getStringView(key(mk_carLockValue, _idCar)),
                          C_Enums::kCristalColorCount, _entries);
}

void C_db::f_CarOpen(int _idCar, bool _isEffect) {
    (void)_isEffect;
    store().setInt(key(mk_carLock, _idCar), 0);
}

bool C_db::f_IsCarLeftOpen(int _idCar) {
    // The first test also keeps car 0 from asking for the lock of a car -1.
    return _idCar <= 0 || f_IsCarLock(_idCar - 1);
}

int C_db::f_GetHp(int _idCar) {
    return store().getInt(key(mk_carHp, _idCar));
}

std::vector<std::string> C_db::f_GetCarSkill(std::string_view _carSkill, int _idCar) {
    std::vector<std::string> entries;
    f_GetCarSkill(_carSkill, _idCar, entries);
    return entries;
}

void C_db::f_GetCarSkill(std::string_view _carSkill, int _idCar,
                         std::vector<std::string>& _entries) {
    // A short record such as "90,5" gets a balance of "0", which CE_CarSkills takes as no training
    // left.
    C_dbText::f_SplitInto(store().getStringView(key(_carSkill, _idCar)), kSkillEntries, _entries);
}

void C_db::f_CarSkillTraining(std::string_view _carSkill, int _idCar, std::string_view _value) {
    // The text is stored unchecked; it should be the full record from
    // CE_CarSkills::f_SkillTraining, not just the new value.
    store().setString(key(_carSkill, _idCar), _value);
}

int C_db::f_GetCristalCount(C_Enums::CristalColor _cristalColor) {
    return store().getInt(C_Enums::ToString(_cristalColor));
}

// The sum is taken in 64 bits and held at the limits of a stored count.
void C_db::f_ChangeCristalCount(C_Enums::CristalColor _cristalColor, int _countAdd) {
    f_SetCristalCountWithin(_cristalColor,
                            static_cast<long long>(f_GetCristalCount(_cristalColor)) +
                                static_cast<long long>(_countAdd));
}

void C_db::f_SpendCristalCount(C_Enums::CristalColor _cristalColor, int _price) {
    // Subtracting in 64 bits copes with the lowest integer as a price: 0 - (-2147483648) is
    // 2147483648, which is then held at 2147483647.
    f_SetCristalCountWithin(_cristalColor,
                            static_cast<long long>(f_GetCristalCount(_cristalColor)) -
                                static_cast<long long>(_price));
}

// The lower limit is that of an int, not 0: spending 5 from a count of 3 stores -2. Callers must
// make sure beforehand that the price can be paid.
void C_db::f_SetCristalCountWithin(C_Enums::CristalColor _cristalColor, long long _count) {
    store().setInt(C_Enums::ToString(_cristalColor),
                   static_cast<int>(std::clamp<long long>(_count, std::numeric_limits<int>::min(),
                                                          mk_cristalCountMax)));
}

void C_db::f_CheckCristalCount(C_Enums::CristalColor _cristalColor) {
    const int count = f_GetCristalCount(_cristalColor);
    // The upper limit needs no test, as it is the largest int.
    if (count < 0) {
        engine::Log::warning("saved progress: " + std::string(C_Enums::ToString(_cristalColor)) +
                             " crystal count " + std::to_string(count) + " is out of range (0 to " +
                             std::to_string(mk_cristalCountMax) + ")");
    }
}

int C_db::f_GetMaxCountLevels() {
    // Counts without splitting: n one-character entries and n - 1 commas make 2n - 1 characters,
    // so 119 give 60 and an empty text gives 0. This holds only while every entry is a single
    // character.
    return static_cast<int>((store().getStringView(mk_levelData).size() + 1) / 2);
}

std::vector<std::string> C_db::f_GetLevelData() {
    std::vector<std::string> entries;
    f_GetLevelData(entries);
    return entries;
}

void C_db::f_GetLevelData(std::vector<std::string>& _entries) {
    // Levels missing from a short list are padded with "0" and so read as locked.
    C_dbText::f_SplitInto(store().getStringView(mk_levelData), kLevelCount, _entries);
}

void C_db::f_UpdataLevelData(int _starCount) {
    std::vector<std::string>& entries = ml_levelEntries;
    // No padding here, so the list written back keeps its stored length and a level beyond its end
    // is refused below.
    C_dbText::f_SplitInto(store().getStringView(mk_levelData), 0, entries);
    const int level = C_LevelItem::m_levelSelected;
    if (level < 0 || static_cast<size_t>(level) >= entries.size()) {
        engine::Log::warning("saved progress: no level data for level " + std::to_string(level) +
                             ", stars not recorded");
        return;
    }
    const auto index = static_cast<size_t>(level);
    std::string& entry = entries[index];
    // The open mark needs its own case: read as the number 9 it would exceed any star count, and a
    // first win would never be stored. Winning level 1 of "3,9,0" with 2 stars gives "3,2,9". The
    // last level has no next one to open.
    if (entry == kLevelOpen) {
        entry = std::to_string(_starCount);
        if (index + 1 < entries.size()) {
            entries[index + 1] = kLevelOpen;
        }
    } else if (_starCount > C_dbText::f_ToInt(entry)) {
        // A replay can only improve the entry: 3 stars replace 2, but 1 star leaves it, and no
        // other level changes.
        entry = std::to_string(_starCount);
    }
    C_dbText::f_JoinInto(entries, m_levelText);
    store().setString(mk_levelData, m_levelText.value());
}
