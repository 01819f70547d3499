#pragma once
// What a phone does around a page run as the game goes: keeps the screen awake while a
// race is under way (and lets it sleep when the race ends) and gives a short vibration on a
// crash and a longer one on a win, unless the player has turned the effects off. Call
// frame() once a frame, after the world's step.
#include "game/shell/C_Enums.h"

namespace app::web {

class WebPhone {
public:
    WebPhone() = default;
    ~WebPhone();
    WebPhone(const WebPhone&) = delete;
    WebPhone& operator=(const WebPhone&) = delete;

    void frame();

private:
    bool m_racing = false;
    bool m_crashed = false;
    C_Enums::StatusGame m_status = C_Enums::StatusGame::wait;
};

} // namespace app::web
