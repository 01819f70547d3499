#pragma once
// The number a car carries in the garage: painted on its roof, and the name every other
// view (such as the balancing report) gives it, so a car is called the same everywhere.
// Car ids count from 0, the garage counts from 1.
#include <string>

struct CE_CarLabel {
    static int f_Number(int _idCar);
    static std::string f_Text(int _idCar);
};
