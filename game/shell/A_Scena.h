#pragma once
// Base of every screen and of the race parts that share the screen life cycle:
// initialised once, switched on (returning the screen), reset and switched off.
#include "engine/core/Component.h"

class A_Scena : public engine::Component {
public:
    virtual void f_Init() = 0;
    // Activates the component's own scene object and returns this screen.
    virtual A_Scena* f_ActiveOn();
    virtual void f_Reset() = 0;
    // Deactivates the component's own scene object, ending every sequence on it and below.
    virtual void f_ActiveOff();
};
