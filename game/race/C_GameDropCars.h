#pragma once
// The traffic of a race: 45 bot cars made once, when the first race is readied, and
// recycled through a pool, at most two on the road at a time, placed while the player
// drives at top speed. It also measures the distance driven and brings down the finish
// line once the level's length is passed.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Sequence.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Enums.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Transform;
struct Sprite;
} // namespace engine

class C_GameDropCar;

class C_GameDropCars : public A_Scena {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    static inline engine::ProcessStatic<C_GameDropCars*> mc_this{nullptr};
    // Length of the current level in world units.
    static inline engine::ProcessStatic<float> m_distanceLevel{0.0f};
    static inline engine::ProcessStatic<float> m_distanceCur{0.0f};
    static inline engine::ProcessStatic<float> m_distanceLastStep{0.0f};
    // The level's length was exceeded and the finish line is out.
    static inline engine::ProcessStatic<bool> m_isFinish{false};
    // Every bot car that is not on the road.
    static inline engine::ProcessStatic<std::vector<C_GameDropCar*>> ml_dropCarsAll;
    // The road slots: 0 the car that entered first (lower), 1 the one after it.
    static inline engine::ProcessStatic<std::array<C_GameDropCar*, 2>> mm_dropCar;
    static inline engine::ProcessStatic<std::array<SpriteRef, C_Enums::kCristalColorCount>>
        mmp_cristals;
    static inline engine::ProcessStatic<std::array<SpriteRef, 3>> mmp_diamants;
    // Bot-car templates; the pool holds three cars of each.
    static inline engine::ProcessStatic<int> m_carsCount{15};

    // Designer-set: the traffic root, kept on the top edge of the view during a race.
    engine::Transform* mh_transCars = nullptr;

    // Loads the sprites; the bot cars wait for the first race (a start that never races
    // does not pay for them).
    void f_Init() override;
    // Takes the selected level's length; the traffic's own object keeps its activation.
    A_Scena* f_ActiveOn() override;
    // Readies a race; the first one makes the 45 bot cars.
    void f_Reset() override;
    // Collects the bot cars and stops the traffic.
    void f_ActiveOff() override;

    // Starts the traffic of a race.
    void f_Pull();
    // The distance the road moved in this frame.
    void f_AddDistans(float _distanceLastStep);
    // The per-frame step a bot car loses to the player's speed.
    float f_GetCoeficientCarBot() const;
    // A bot car left the view at the bottom or at the top.
    void f_CarPosMaxDown(C_GameDropCar& _carBot);
    void f_CarPosMaxTop(C_GameDropCar& _carBot);

    engine::Sequence GenerationDrops();

private:
    float f_GetCoeficientLevel() const;
    void f_UpdataPosRarend();
    void f_CollectAllCarsBots();
    C_GameDropCar* f_GetNextDropItem();
    bool f_IsFinishGame();
    void f_PlaceCars();
    void f_CreateCars();

    // Every bot car made, in the order made (the traffic root's children).
    std::vector<C_GameDropCar*> m_cars;
    bool m_carsMade = false;
};
