/*
 * Moves bot cars between a free list and two road slots. f_Pull starts a per-frame sequence that
 * keeps the traffic root on its height and then either places a car or, once the driven distance
 * passes the level's length, moves the finish line. Cars report back through f_CarPosMaxDown and
 * f_CarPosMaxTop when they leave the view. f_PlaceCars judges how many cars are out by the size of
 * the free list, so each car must stand either in that list once or in a slot.
 */
#include "game/race/C_GameDropCars.h"

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "game/progress/C_Balance.h"
#include "game/race/C_Game.h"
#include "game/race/C_GameCar.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameFinish.h"
#include "game/race/C_GameRoad.h"
#include "game/shell/C_Constants.h"

#include <algorithm>
#include <string>

namespace {
constexpr float kCoeficientCarBot = 0.0144f;
constexpr int kCopiesPerTemplate = 3;

// Entry i belongs to the colour with value i, because C_GameDropPart uses the colour itself as the
// index. The path is the folder, the index, an underscore and the colour's name.
template <size_t N>
void loadSprites(engine::Resources& _resources, const char* _folder,
                 std::array<C_GameDropCars::SpriteRef, N>& _sprites) {
    for (size_t i = 0; i < _sprites.size(); ++i) {
        const auto color = static_cast<C_Enums::CristalColor>(i);
        _sprites[i] = _resources.sprite(std::string(_folder) + std::to_string(i) + "_" +
                                        std::string(C_Enums::ToString(color)));
    }
}
} // namespace

void C_GameDropCars::f_Init() {
    mc_this = this;
    loadSprites(world().resources(), "Game/Cristals/", mmp_cristals);
    loadSprites(world().resources(), "Game/Diamants/", mmp_diamants);
}

A_Scena* C_GameDropCars::f_ActiveOn() {
    m_distanceLevel = C_Balance::f_LevelSelected().m_length;
    f_Reset();
    return this;
}

void C_GameDropCars::f_Reset() {
    if (!m_carsMade) { // the traffic root still stands where the designer put it
        // Must run before f_UpdataPosRarend below, since new cars are made at the root's current
        // position.
        f_CreateCars();
    }
    m_distanceCur = 0.0f;
    m_isFinish = false;
    f_UpdataPosRarend();
    f_CollectAllCarsBots();
}

void C_GameDropCars::f_ActiveOff() {
    f_CollectAllCarsBots();
    stopSequence("GenerationDrops");
}

void C_GameDropCars::f_Pull() {
    // Ends the loop of an earlier race first, so that two loops do not place cars side by side.
    stopSequence("GenerationDrops");
    startSequence("GenerationDrops", GenerationDrops());
}

void C_GameDropCars::f_AddDistans(float _distanceLastStep) {
    m_distanceLastStep = _distanceLastStep;
    m_distanceCur += _distanceLastStep;
}

float C_GameDropCars::f_GetCoeficientCarBot() const {
    // At top speed the share is 1 and a car loses 0.0144 per frame; at half speed it loses 0.0072.
    return f_GetCoeficientLevel() * kCoeficientCarBot;
}

// Expects the car of slot 0. The second car, if there is one, moves down to slot 0, so slot 1 is
// not filled while slot 0 is empty.
void C_GameDropCars::f_CarPosMaxDown(C_GameDropCar& _carBot) {
    // The car leaving at the bottom is the lowest one, slot 0's.
    if (mm_dropCar[0]) {
        mm_dropCar[0] = mm_dropCar[1];
        mm_dropCar[1] = nullptr;
        ml_dropCarsAll.push_back(&_carBot);
    }
}

void C_GameDropCars::f_CarPosMaxTop(C_GameDropCar& _carBot) {
    auto holds = [&](const C_GameDropCar* slot) {
        return slot && slot->f_GetIndex() == _carBot.f_GetIndex();
    };
    if (holds(mm_dropCar[0])) {
        mm_dropCar[0] = mm_dropCar[1];
    } else if (!holds(mm_dropCar[1])) {
        // A car in neither slot is ignored, which keeps it from entering the free list a second
        // time.
        return;
    }
    mm_dropCar[1] = nullptr;
    ml_dropCarsAll.push_back(&_carBot);
}

engine::Sequence C_GameDropCars::GenerationDrops() {
    while (C_Game::me_statusGame == C_Enums::StatusGame::pull) {
        f_UpdataPosRarend();
        // This call also brings out the finish line on the frame the length is passed; from then
        // on no new car is placed.
        if (f_IsFinishGame()) {
            // The line comes down only once the last bot car has left the view.
            if (!mm_dropCar[0] && !mm_dropCar[1]) {
                C_GameFinish::mc_this->f_Moving();
            }
        } else if (C_GameCar::mc_this->f_IsSpeedMax()) {
            f_PlaceCars();
        }
        co_await engine::NextFrame{};
    }
    // The root keeps following the camera size after the race is decided. A status other than pull
    // or finish ends the sequence.
    while (C_Game::me_statusGame == C_Enums::StatusGame::finish) {
        f_UpdataPosRarend();
        co_await engine::NextFrame{};
    }
}

float C_GameDropCars::f_GetCoeficientLevel() const {
    return C_GameCar::m_speedCur / C_Constants::kSpeedWorldMax;
}

void C_GameDropCars::f_UpdataPosRarend() {
    engine::Vec3 position = mh_transCars->position();
    position.y = C_GameRoad::mc_this->f_GetCameraSize();
    mh_transCars->setPosition(position);
}

void C_GameDropCars::f_CollectAllCarsBots() {
    for (C_GameDropCar* car : m_cars) {
        if (!car->gameObject().activeSelf()) {
            continue;
        }
        car->f_ActiveOff();
        // Newly made cars are already in the free list though they may still be active. A
        // duplicate would upset the size tests in f_PlaceCars.
        if (std::find(ml_dropCarsAll.begin(), ml_dropCarsAll.end(), car) == ml_dropCarsAll.end()) {
            ml_dropCarsAll.push_back(car);
        }
    }
    mm_dropCar.fill(nullptr);
}

// A uniform draw among the pool's cars of the kinds the level lets come (all of them in
// the designed game, where the draw is simply an index into the pool).
C_GameDropCar* C_GameDropCars::f_GetNextDropItem() {
    const uint32_t kinds = C_Balance::f_LevelSelected().m_botCarKinds;
    auto comes = [&](const C_GameDropCar* _car) {
        // Bit k of the mask admits template k. Car 7 gives 7 / 3 = 2, so bit 2 decides.
        return (kinds >> static_cast<unsigned>(_car->f_GetIndex() / kCopiesPerTemplate) & 1u) != 0;
    };
    const auto count = std::count_if(ml_dropCarsAll.begin(), ml_dropCarsAll.end(), comes);
    auto drawn = engine::Random::range(0, static_cast<int>(count));
    auto found =
        std::find_if(ml_dropCarsAll.begin(), ml_dropCarsAll.end(),
                     [&](const C_GameDropCar* _car) { return comes(_car) && drawn-- == 0; });
    C_GameDropCar* car = *found;
    ml_dropCarsAll.erase(found);
    return car;
}

bool C_GameDropCars::f_IsFinishGame() {
    // The flag lets f_ShowFinishLine run once per race; repeating it would put the line back at
    // its start each frame.
    if (m_distanceCur > m_distanceLevel && !m_isFinish) {
        m_isFinish = true;
        C_GameFinish::mc_this->f_ShowFinishLine();
    }
    return m_isFinish;
}

void C_GameDropCars::f_PlaceCars() {
    const C_Balance::Level& level = C_Balance::f_LevelSelected();
    const auto all = static_cast<size_t>(kCopiesPerTemplate * m_carsCount);
    size_t slot;
    // With 15 templates, 45 free cars mean an empty road and 44 mean one car out. The second car
    // also waits until the first has dropped below the level's mark; with 43 free nothing is
    // placed.
    if (ml_dropCarsAll.size() == all) {
        slot = 0;
    } else if (level.m_carsOnRoad > 1 && ml_dropCarsAll.size() == all - 1 && mm_dropCar[0] &&
               mm_dropCar[0]->f_GetPosY() < level.m_nextCarBelow) {
        slot = 1;
    } else {
        return;
    }
    mm_dropCar[slot] = f_GetNextDropItem();
    mm_dropCar[slot]->f_ActiveOn();
    mm_dropCar[slot]->f_ShowRndDropPart();
}

void C_GameDropCars::f_CreateCars() {
    m_carsMade = true;
    engine::GameObject& root = mh_transCars->gameObject();
    for (int k = 0; k < m_carsCount; ++k) {
        const engine::Template* source =
            world().resources().findTemplate("Game/CarBots/" + std::to_string(k));
        if (!source) {
            continue;
        }
        for (int copy = 0; copy < kCopiesPerTemplate; ++copy) {
            engine::GameObject& object =
                world().instantiate(*source, mh_transCars->position(), &root);
            if (auto* car = object.getComponent<C_GameDropCar>()) {
                m_cars.push_back(car);
                ml_dropCarsAll.push_back(car);
                // Template 2, copy 1 gets index 7; f_GetNextDropItem divides by the copies to get
                // the template back.
                car->f_Init(kCopiesPerTemplate * k + copy);
            }
        }
    }
}
