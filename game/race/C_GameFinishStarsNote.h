#pragma once
// The line under a won race's stars that says what they are: the lives left ("3 lives
// left: 3 stars").
#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

class C_GameFinishStarsNote : public engine::Component {
public:
    // Designer-set.
    engine::TextLabel* mh_text = nullptr;

    void update() override;

private:
    // The lives and stars the text was written for; the text is written again only when
    // one of them changes.
    int m_livesShown = -1;
    int m_starsShown = -1;
};
