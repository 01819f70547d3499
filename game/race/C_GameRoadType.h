#pragma once
// The roadside scenery of one road look.
#include "game/race/A_GameRoadPart.h"

class C_GameRoadType : public A_GameRoadPart {
public:
    C_GameRoadType* f_GetThis() override;
    // Hides the scenery's own object.
    void f_Hide() override;
};
