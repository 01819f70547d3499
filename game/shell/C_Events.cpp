#include "game/shell/C_Events.h"

#include <algorithm>

void C_Events::f_Subscribe(const ButtonMenuClick& _handler) {
    auto next = E_ButtonMenuClick ? std::make_shared<Subscribers>(*E_ButtonMenuClick)
                                  : std::make_shared<Subscribers>();
    next->push_back(_handler);
    E_ButtonMenuClick = std::move(next);
}

void C_Events::f_Unsubscribe(const ButtonMenuClick& _handler) {
    if (!E_ButtonMenuClick) {
        return;
    }
    const auto last = std::find(E_ButtonMenuClick->rbegin(), E_ButtonMenuClick->rend(), _handler);
    if (last == E_ButtonMenuClick->rend()) {
        return;
    }
    auto next = std::make_shared<Subscribers>(*E_ButtonMenuClick);
    next->erase(next->begin() + (std::distance(last, E_ButtonMenuClick->rend()) - 1));
    if (next->empty()) {
        E_ButtonMenuClick.reset();
    } else {
        E_ButtonMenuClick = std::move(next);
    }
}

void C_Events::f_buttonMenuClick(C_Enums::ButtonMenu _but) {
    // Keep the list of this moment alive: subscribers may replace it while it is delivered.
    const std::shared_ptr<const Subscribers> subscribers = E_ButtonMenuClick;
    if (!subscribers) {
        return;
    }
    for (const ButtonMenuClick& handler : *subscribers) {
        handler(_but);
    }
}
