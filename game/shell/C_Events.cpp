#include "game/shell/C_Events.h"

#include <algorithm>

// The list to change: the current one while nobody else holds it (a click being delivered
// holds the list of its moment, which must stay as it is), else a copy of it.
std::shared_ptr<C_Events::Subscribers> C_Events::f_ChangeableList() {
    const std::shared_ptr<const Subscribers>& current = E_ButtonMenuClick;
    if (!current) {
        std::shared_ptr<Subscribers> list = std::move(m_spareList);
        if (!list) {
            return std::make_shared<Subscribers>();
        }
        list->clear();
        return list;
    }
    if (current.use_count() == 1) {
        // Made here, not const, and held by nobody else.
        return std::const_pointer_cast<Subscribers>(current);
    }
    return std::make_shared<Subscribers>(*current);
}

void C_Events::f_Subscribe(const ButtonMenuClick& _handler) {
    std::shared_ptr<Subscribers> next = f_ChangeableList();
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
    const auto index = std::distance(last, E_ButtonMenuClick->rend()) - 1;
    std::shared_ptr<Subscribers> next = f_ChangeableList();
    next->erase(next->begin() + index);
    if (next->empty()) {
        E_ButtonMenuClick.reset();
        m_spareList = std::move(next);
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
