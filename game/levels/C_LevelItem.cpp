/*
 * Shows one level's state and starts that level when tapped. One saved value carries everything:
 * locked, open, or the number of stars won.
 */
#include "game/levels/C_LevelItem.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/C_Level.h"
#include "game/shell/C_Constants.h"
#include "game/shell/C_Events.h"

namespace {
constexpr engine::Color kPanelWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kPanelOpen{1.0f, 0.61f, 0.0f, 1.0f}; // orange: open, not won yet
} // namespace

void C_LevelItem::f_Set(int _levelIndex, int _isLock) {
    m_levelIndex = _levelIndex;
    m_isLock = _isLock;
    // Tiles are reused for every page, so the orange of an earlier open level has to be cleared
    // first.
    mh_panel->setColor(kPanelWhite);
    const C_Level& level = *C_Level::mc_this;
    const bool isLocked = m_isLock == kLocked;
    mh_but->setSprite(isLocked ? level.mp_butOff : level.mp_butOn);
    mh_panel->setSprite(isLocked ? level.mp_panelOff : level.mp_panelOn);
    if (isLocked) {
        f_SetStars(0);
    } else if (m_isLock >= 1 && m_isLock <= kStarCount) {
        f_SetStars(m_isLock);
    } else if (m_isLock == kOpen) {
        mh_panel->setColor(kPanelOpen);
        f_SetStars(0);
    }
    // Any other value leaves the stars as they were.
}

void C_LevelItem::f_SetStars(int _countOn) {
    const C_Level& level = *C_Level::mc_this;
    // A count of 2 lights stars 0 and 1 and turns star 2 off.
    for (int i = 0; i < kStarCount; ++i) {
        mh_star[static_cast<size_t>(i)]->setSprite(i < _countOn ? level.mp_starOn
                                                                : level.mp_starOff);
    }
}

void C_LevelItem::f_Click() {
    // A locked tile gives no press animation and raises no click.
    if (m_isLock == kLocked) {
        return;
    }
    startSequence("Click", Click());
}

engine::Sequence C_LevelItem::Click() {
    engine::Transform& button = mh_but->transform();
    button.setLocalScale({C_Constants::kPressScale, C_Constants::kPressScale, 1.0f});
    co_await engine::WaitSeconds{C_Constants::kPressSeconds};
    button.setLocalScale({1.0f, 1.0f, 1.0f});
    // Stored before play is raised, so the choice is in place when a listener reacts. It is
    // written after the wait, so it changes only once the press animation has finished.
    m_levelSelected = m_levelIndex;
    C_Events::f_buttonMenuClick(C_Enums::ButtonMenu::play);
}
