#pragma once
// How to play, over the road of a race that waits for its start, until the player has
// won a race: a tap changes lanes, holding brakes, bot cars cost a life, crystals come
// from the cars that carry them. Its rows come in one after the other and their pictures
// pulse in turn; the first touch starts the race and takes it away. It lies above the
// waiting car, never over it.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class C_GameHowToPlay : public engine::Component {
public:
    // Designer-set: the hint's root (shown and hidden here), its rows in the order they
    // come in, and each row's picture.
    engine::GameObject* mh_objHint = nullptr;
    std::vector<engine::Transform*> mmh_rows;
    std::vector<engine::Transform*> mmh_icons;

    // The first races are those before the first won one (no level holds stars yet).
    static bool f_IsFirstRaces();

    void update() override;

private:
    // The level data f_IsFirstRaces reads before every race: its storage is kept.
    static inline engine::ProcessStatic<std::vector<std::string>> ml_levelData;

    void f_Animate();

    bool m_wasShown = false;
    bool m_isFirstRaces = false;
    float m_time = 0.0f;
};
