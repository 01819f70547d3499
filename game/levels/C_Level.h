#pragma once
// The level map screen: the paged tiles of the sixty levels, the back and page buttons,
// a slowly scrolling background and rising bubbles. It turns pointer presses into tile
// and button taps and handles the clicks they raise while it is the visible screen.
#include "engine/base/ProcessStatic.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Enums.h"

#include <memory>

namespace engine {
class MeshRenderer;
struct Sprite;
} // namespace engine

class C_LevelControler;
class C_LevelBubble;

class C_Level : public A_Scena {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    static inline engine::ProcessStatic<C_Level*> mc_this{nullptr};

    // Designer-set.
    C_LevelControler* mc_levelControler = nullptr;
    C_LevelBubble* mc_bubble = nullptr;
    // The background; its material's texture scrolls sideways.
    engine::MeshRenderer* mh_meshRender = nullptr;
    SpriteRef mp_butOn;
    SpriteRef mp_butOff;
    SpriteRef mp_panelOn;
    SpriteRef mp_panelOff;
    SpriteRef mp_starOn;
    SpriteRef mp_starOff;
    SpriteRef mp_pagePointOn;
    SpriteRef mp_pagePointOff;

    // Horizontal texture offset of the background.
    static inline engine::ProcessStatic<float> m_waveX{0.0f};

    void f_Init() override;
    A_Scena* f_ActiveOn() override;
    void f_Reset() override;
    void f_ActiveOff() override;

    // Pointer presses on tiles and buttons, then the background's scroll.
    void update() override;

    void OnButtonMenuClick(C_Enums::ButtonMenu _but);

private:
    void f_OnPress();
    void f_SetWave(float _waveX);
};
