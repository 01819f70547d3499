/*
 * Polls the shared active page on each update and rewrites the label only when it has changed;
 * with 12 tiles a page, page 3 reads 37 to 48.
 */
#include "game/levels/C_LevelPageRange.h"

#include "engine/render/TextLabel.h"
#include "game/levels/C_LevelControler.h"

std::string C_LevelPageRange::f_Text(int _page) {
    constexpr int kTiles = C_LevelControler::kTilesPerPage;
    const int first = kTiles * _page + 1;
    const int last = kTiles * (_page + 1);
    return "LEVELS " + std::to_string(first) + "\u2013" + std::to_string(last);
}

void C_LevelPageRange::update() {
    if (m_pageShown != C_LevelControler::m_pagePointActive) {
        m_pageShown = C_LevelControler::m_pagePointActive;
        mh_text->setText(f_Text(m_pageShown));
    }
}
