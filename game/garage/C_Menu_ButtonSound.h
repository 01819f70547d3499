#pragma once
// One of the garage's two sound switches, for the music or for the sound effects: after
// the press animation it turns its sound off or on again, and its picture shows which.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

#include <memory>

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

class C_Menu_ButtonSound : public engine::Component {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    // Designer-set: the music switch or the effects switch, its picture and the pictures
    // of its sound on and off.
    bool m_isMusic = true;
    engine::SpriteRenderer* mh_spRen = nullptr;
    SpriteRef mp_on;
    SpriteRef mp_off;

    void start() override;
    void f_Click();
    engine::Sequence Click();
    bool f_IsOn() const;

private:
    void f_ShowChoice();
};
