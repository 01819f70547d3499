#pragma once
// The levels of the page on show beside the page dots ("LEVELS 37–48").
#include "engine/core/Component.h"

#include <string>

namespace engine {
class TextLabel;
}

class C_LevelPageRange : public engine::Component {
public:
    // Designer-set.
    engine::TextLabel* mh_text = nullptr;

    // The text for a 0-based page.
    static std::string f_Text(int _page);

    void update() override;

private:
    int m_pageShown = -1;
};
