/*
 * Repaints every dot from the page index passed in, so an index outside the list leaves all dots
 * with the off sprite.
 */
#include "game/levels/C_LevelPagePoints.h"

#include "engine/render/SpriteRenderer.h"
#include "game/levels/C_Level.h"

void C_LevelPagePoints::f_Set(int _pageIndexActive) {
    const C_Level& level = *C_Level::mc_this;
    for (size_t i = 0; i < mmh_spRen.size(); ++i) {
        const bool isActive = static_cast<int>(i) == _pageIndexActive;
        mmh_spRen[i]->setSprite(isActive ? level.mp_pagePointOn : level.mp_pagePointOff);
    }
}
