#pragma once
// The full-screen fader in front of everything: darkens the view, has the switch
// message delivered in the frame the view is fully dark, then brightens it again. It runs
// on real frame time, so that it also leaves a paused race, whose game time is held.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {
class SpriteRenderer;
class GameObject;
} // namespace engine

class A_Scena;

class C_Fader : public engine::Component {
public:
    // Designer-set full-screen sprite; only its alpha is driven.
    engine::SpriteRenderer* m_spRen = nullptr;
    static inline engine::ProcessStatic<float> m_speedAdd{1.0f};

    // Starts (or restarts) a fade; once dark, sends _method(_scenaNext) to _objParent.
    void f_Start(engine::GameObject* _objParent, std::string _method, A_Scena* _scenaNext);
    void update() override;

private:
    void f_SetAlpha(float _alpha);

    engine::GameObject* m_objParent = nullptr;
    std::string m_method;
    A_Scena* m_scenaNext = nullptr;
    bool m_isOn = false;
    float m_step = 0.0f;
};
