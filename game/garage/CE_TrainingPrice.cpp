/*
 * Pairs a car's training price with a colour; with five colours, car 4 and skill value 3 give 7 %
 * 5 = 2.
 */
#include "game/garage/CE_TrainingPrice.h"

#include "game/progress/C_Balance.h"

CE_TrainingPrice CE_TrainingPrice::f_Get(int _idCar, C_Enums::CarSkill _carSkill) {
    const int needCountCristal = C_Balance::f_Car(_idCar).m_trainingPrice;
    const int color = (_idCar + static_cast<int>(_carSkill)) % C_Enums::kCristalColorCount;
    return {needCountCristal, static_cast<C_Enums::CristalColor>(color)};
}
