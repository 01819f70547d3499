#pragma once
// What one training step of a car's skill costs: the car's training price (C_Balance:
// dearer cars train dearer), and each skill of a car is paid in a
// colour of its own, (car + skill) mod 5, so the next car shifts every skill's colour by
// one. The training frame charges it; whoever plans a training reads it here.
#include "game/shell/C_Enums.h"

struct CE_TrainingPrice {
    int m_needCountCristal = 0;
    C_Enums::CristalColor me_cristalColor = C_Enums::CristalColor::red;

    static CE_TrainingPrice f_Get(int _idCar, C_Enums::CarSkill _carSkill);
};
