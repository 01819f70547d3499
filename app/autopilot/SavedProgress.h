#pragma once
// The saved progress as the autopilot reads it to decide where to press: the levels'
// stars, the crystals owned by colour, the cars with their locks, lives and prices, and
// the training steps left on their skills. It only reads; the game writes the progress.
#include "app/autopilot/RaceResult.h"
#include "game/shell/C_Enums.h"

#include <array>
#include <optional>
#include <vector>

namespace app::autopilot {

class SavedProgress {
public:
    using Crystals = std::array<int, kColors>;

    SavedProgress() = delete;

    // Each level's stored value: locked, open, or the stars it was won with.
    static std::vector<int> levels();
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
};

} // namespace app::autopilot
