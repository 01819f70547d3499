#pragma once
// A top-level screen without its contents, for the test scenes of the other screens: it
// publishes itself as the screen's instance and counts its activations.
#include "game/shell/A_Scena.h"

template <class Screen> class ScreenStandIn : public Screen {
public:
    int m_activations = 0;
    void f_Init() override { Screen::mc_this = this; }
    A_Scena* f_ActiveOn() override {
        ++m_activations;
        return A_Scena::f_ActiveOn();
    }
    void f_Reset() override {}
    void f_ActiveOff() override { A_Scena::f_ActiveOff(); }
    void update() override {}
};
