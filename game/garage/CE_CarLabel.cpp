/*
 * Adds one to a car id, so id 13 reads "14".
 */
#include "game/garage/CE_CarLabel.h"

int CE_CarLabel::f_Number(int _idCar) {
    return _idCar + 1;
}

std::string CE_CarLabel::f_Text(int _idCar) {
    return std::to_string(f_Number(_idCar));
}
