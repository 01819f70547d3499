#include "game/garage/CE_TrainingPrice.h"

CE_TrainingPrice CE_TrainingPrice::f_Get(int _idCar, C_Enums::CarSkill _carSkill) {
    const int needCountCristal = _idCar < 5 ? 5 : _idCar < 10 ? 10 : 20;
    const int color = (_idCar + static_cast<int>(_carSkill)) % C_Enums::kCristalColorCount;
    return {needCountCristal, static_cast<C_Enums::CristalColor>(color)};
}
