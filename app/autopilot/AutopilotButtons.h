#pragma once
// The buttons the autopilot presses, found once by one pass over the scene and looked up
// again only when the screen changes, instead of searching every object each frame.
// Each entry keeps the component, whose value (a frame's action button changes it) is
// read when the button is wanted.
#include "game/shell/C_Enums.h"

#include <vector>

namespace engine {
class BoxCollider;
class World;
} // namespace engine
class C_GameFinishButton;
class C_LevelBut;
class C_LevelItem;
class C_Menu_Button;
class C_Menu_ButtonSpeedAdd;

namespace app::autopilot {

class AutopilotButtons {
public:
    using ButtonMenu = C_Enums::ButtonMenu;

    void refresh(const engine::World& world);

    // The collider of the active button with that value; null when none shows.
    const engine::BoxCollider* menu(ButtonMenu value) const;
    const engine::BoxCollider* skillAdd(C_Enums::CarSkill skill) const;
    const engine::BoxCollider* levelTile(int levelIndex) const;
    const engine::BoxCollider* levelArrow(ButtonMenu value) const;
    const engine::BoxCollider* finish(ButtonMenu value) const;
    // The frames' dimming background, which closes the open frame.
    const engine::BoxCollider* framesBackground() const { return m_framesBackground; }

private:
    template <class T> struct Entry {
        const T* component;
        const engine::BoxCollider* collider;
    };
    template <class T, class Match>
    static const engine::BoxCollider* first(const std::vector<Entry<T>>& entries, Match match);

    std::vector<Entry<C_Menu_Button>> m_menu;
    std::vector<Entry<C_Menu_ButtonSpeedAdd>> m_skillAdd;
    std::vector<Entry<C_LevelItem>> m_tiles;
    std::vector<Entry<C_LevelBut>> m_levelArrows;
    std::vector<Entry<C_GameFinishButton>> m_finish;
    const engine::BoxCollider* m_framesBackground = nullptr;
};

} // namespace app::autopilot
