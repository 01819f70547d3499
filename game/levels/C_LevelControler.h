#pragma once
// The level map's page logic: fills the twelve tiles of the current page from the saved
// level data, moves between pages and shows the page arrows where they lead somewhere.
// The page is kept for the whole run, so the map reopens on the page last viewed.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class C_LevelPagePoints;
class C_LevelItem;

class C_LevelControler : public engine::Component {
public:
    static constexpr int kTilesPerPage = 12;

    // Designer-set: the page dots, the two arrow buttons and the tiles in display order.
    C_LevelPagePoints* mc_pagePoint = nullptr;
    engine::GameObject* mh_objButLeft = nullptr;
    engine::GameObject* mh_objButRigth = nullptr;
    std::vector<C_LevelItem*> mm_levelItems;

    // Current page, 0-based.
    static inline engine::ProcessStatic<int> m_pagePointActive{0};

    // Hides both arrows until the first page is loaded.
    void f_Init();
    // Fills the tiles of the current page, the dots and the arrows.
    void f_Load();
    // -1: previous page, +1: next page; nothing at the first or last page.
    void f_PageChange(int _indexForward);

private:
    void f_CheckBut();
    int f_PageCount() const;

    std::vector<std::string> m_levelData; // read again at every load, its storage kept
};
