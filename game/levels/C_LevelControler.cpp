/*
 * Maps the current page to a range of saved level values and hands one to each tile. Page changes
 * only move the static page index and then reload everything through f_Load.
 */
#include "game/levels/C_LevelControler.h"

#include "engine/core/GameObject.h"
#include "game/levels/C_LevelItem.h"
#include "game/levels/C_LevelPagePoints.h"
#include "game/progress/C_db.h"
#include "game/progress/C_dbText.h"

#include <string>

namespace {

// The level value of entry _index; an entry the data does not have reads as locked.
int levelValue(const std::vector<std::string>& _data, int _index) {
    if (_index < 0 || static_cast<size_t>(_index) >= _data.size()) {
        return C_LevelItem::kLocked;
    }
    return C_dbText::f_ToInt(_data[static_cast<size_t>(_index)]);
}

} // namespace

void C_LevelControler::f_Init() {
    mh_objButLeft->setActive(false);
    mh_objButRigth->setActive(false);
}

void C_LevelControler::f_Load() {
    C_db::f_GetLevelData(m_levelData);
    for (size_t i = 0; i < mm_levelItems.size(); ++i) {
        // Tile 3 of page 2 shows level index 12 * 2 + 3 = 27; both count from 0.
        const int levelIndex = kTilesPerPage * m_pagePointActive + static_cast<int>(i);
        mm_levelItems[i]->f_Set(levelIndex, levelValue(m_levelData, levelIndex));
    }
    mc_pagePoint->f_Set(m_pagePointActive);
    f_CheckBut();
}

void C_LevelControler::f_PageChange(int _indexForward) {
    if (_indexForward < 0) {
        if (m_pagePointActive == 0) {
            return;
        }
        --m_pagePointActive;
    } else {
        // With 5 pages the last index is 4, and 4 + 1 >= 5 stops the step.
        if (m_pagePointActive + 1 >= f_PageCount()) {
            return;
        }
        ++m_pagePointActive;
    }
    f_Load();
}

void C_LevelControler::f_CheckBut() {
    mh_objButLeft->setActive(m_pagePointActive != 0);
    mh_objButRigth->setActive(m_pagePointActive + 1 != f_PageCount());
}

int C_LevelControler::f_PageCount() const {
    // The number of page dots defines the number of pages, so adding a dot adds a page.
    return static_cast<int>(mc_pagePoint->mmh_spRen.size());
}
