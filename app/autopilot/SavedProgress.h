#pragma once
// The saved progress as the autopilot reads it to decide where to press: the levels'
// stars, the crystals owned by colour, the cars with their locks, lives and prices, and
// the training steps left on their skills. It only reads; the game writes the progress.
#include "app/autopilot/RaceResult.h"
#include "engine/base/ProcessStatic.h"
#include "game/shell/C_Enums.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace app::autopilot {

class SavedProgress {
public:
    using Crystals = std::array<int, kColors>;

    SavedProgress() = delete;

    // Each level's stored value: locked, open, or the stars it was won with. The autopilot
    // looks every frame, so the list is read into storage kept from one call to the next:
    // it holds until the next call.
    static const std::vector<int>& levels();
    static bool won(int levelValue);
    // The next level to win: the first one that is open.
    static std::optional<int> nextLevel();
    static int levelsWon();

    // The cars unlocked one after the other from the first.
    static int carsOwned();
    static std::optional<int> firstLockedCar();
    static bool locked(int car);
    static int lives(int car);

    static Crystals owned();
    // The price of a car by colour; nothing for no car.
    static Crystals priceOf(std::optional<int> car);
    static bool affords(const Crystals& price);

    static int stepsLeft(C_Enums::CarSkill skill, int car);
    // Training steps left on every skill of the unlocked cars.
    static int stepsLeftOnOwnedCars();

private:
    // The lists read, their storage kept from one read to the next.
    static inline engine::ProcessStatic<std::vector<std::string>> s_entries;
    static inline engine::ProcessStatic<std::vector<int>> s_levels;
};

} // namespace app::autopilot
