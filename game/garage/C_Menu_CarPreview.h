#pragma once
// One car on display in the garage; the carousel scales its transform to grow it in and
// shrink it out.
#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class C_Menu_CarPreview : public engine::Component {
public:
    // Designer-set: the car number (informative) and the transform the carousel scales.
    int m_idCar = 0;
    engine::Transform* mh_trans = nullptr;

    // The carousel never keeps a preview on display that no longer exists.
    ~C_Menu_CarPreview() override;

    engine::Transform* sh_trans() const { return mh_trans; }

    void f_Init();
    void f_Show();
    void f_Hide();
};
