#pragma once
// What the race screen shows beside its bars: the crystals collected in this race (what
// a win adds to the player's crystals) and a mark of the distance to the finish, whose
// marker climbs from the start to the flag as the level's length is driven.
#include "engine/core/Component.h"

namespace engine {
class TextLabel;
class Transform;
} // namespace engine

class C_GameHud : public engine::Component {
public:
    // Designer-set: the counter's text, the distance marker and the marker's local y at
    // the start and at the finish.
    engine::TextLabel* mh_cristals = nullptr;
    engine::Transform* mh_marker = nullptr;
    float m_markerStartY = 0.0f;
    float m_markerFinishY = 1.0f;

    // The crystals of all colours collected in this race.
    static int f_CristalsTaken();
    // The share of the level's length driven, 0 to 1.
    static float f_Progress();

    void update() override;

private:
    int m_cristalsShown = -1;
};
