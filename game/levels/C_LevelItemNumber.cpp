/*
 * Each update picks the open or locked label by the tile's level value, and rewrites both texts
 * only when the tile's level index has changed.
 */
#include "game/levels/C_LevelItemNumber.h"

#include "engine/render/TextLabel.h"
#include "game/levels/C_LevelItem.h"

#include <string>

void C_LevelItemNumber::update() {
    const bool locked = mc_item->m_isLock == C_LevelItem::kLocked;
    mh_textOpen->setEnabled(!locked);
    mh_textLocked->setEnabled(locked);
    if (m_levelShown != mc_item->m_levelIndex) {
        m_levelShown = mc_item->m_levelIndex;
        const std::string number = std::to_string(m_levelShown + 1);
        mh_textOpen->setText(number);
        mh_textLocked->setText(number);
    }
}
