#pragma once
// A frame without behaviour, kept for trying out the frame layout; the game never
// shows it.
#include "game/garage/C_Menu_BaseFrame.h"

class C_TEST : public C_Menu_BaseFrame {
public:
    void f_Init() override;
    engine::Sequence Show() override;
};
