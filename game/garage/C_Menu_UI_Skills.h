#pragma once
// The garage panel under the car on display: the car's lives and a bar for each of its
// four skills. Locked cars show theirs too.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

class C_Menu_ProgressItem;

class C_Menu_UI_Skills : public engine::Component {
public:
    static inline engine::ProcessStatic<C_Menu_UI_Skills*> mc_this{nullptr};

    // Designer-set: one icon per possible life, the four skill bars, the two life pictures.
    std::vector<engine::SpriteRenderer*> mmh_spRenLifes;
    C_Menu_ProgressItem* mc_speedMax = nullptr;
    C_Menu_ProgressItem* mc_speedUp = nullptr;
    C_Menu_ProgressItem* mc_speedDown = nullptr;
    C_Menu_ProgressItem* mc_speedRot = nullptr;
    std::shared_ptr<const engine::Sprite> mp_lifeOn;
    std::shared_ptr<const engine::Sprite> mp_lifeOff;

    void f_Init();
    // Shows the lives and skills of that car.
    void f_SetData(int _idCar);
};
