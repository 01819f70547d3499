#pragma once
// One configuration's report on a page, under the name the page gives it (empty when the
// page shows one configuration only).
#include "app/balance/BalanceReport.h"

#include <string>

namespace app::balance {

struct ReportSide {
    std::string name;
    const BalanceReport* report = nullptr;

    // The text as the page labels it: "name: text" when the side has a name.
    std::string labelled(const std::string& text) const {
        return name.empty() ? text : name + ": " + text;
    }
};

} // namespace app::balance
