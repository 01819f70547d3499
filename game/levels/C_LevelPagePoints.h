#pragma once
// The level map's page dots: one per page, the current page's dot lit.
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

class C_LevelPagePoints : public engine::Component {
public:
    // Designer-set: one dot per page, in page order; their number is the number of pages.
    std::vector<engine::SpriteRenderer*> mmh_spRen;

    void f_Set(int _pageIndexActive);
};
