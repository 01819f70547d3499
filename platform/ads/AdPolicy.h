#pragma once
// How the simulated ad network answers, per ad unit id, with a default for the rest,
// read from a text of rules such as "unitA=nofill,default=fill:refresh=30" (the --ads
// option, the page's ?ads= and tests). policySyntax() is that text's whole description.
#include "platform/ads/AdFailure.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ads {

struct UnitPolicy {
    std::optional<AdFailure> failure;        // empty: the load fills
    float latency = 0.0f;                    // seconds from load to result
    float refresh = 0.0f;                    // banner refresh period; 0: no refresh
    std::optional<AdFailure> refreshFailure; // empty: a refresh fills
    std::optional<float> closeAfter = 0.0f;  // empty: stays until closed by the player
    bool watched = true;                     // rewarded video watched to the end
    bool click = false;                      // leave the application through the shown ad
};

class AdPolicy {
public:
    const UnitPolicy& forUnit(const std::string& adUnitId) const;
    void setDefault(UnitPolicy policy) { m_default = std::move(policy); }
    void setUnit(const std::string& adUnitId, UnitPolicy policy);
    const UnitPolicy& defaultPolicy() const { return m_default; }

private:
    UnitPolicy m_default;
    std::map<std::string, UnitPolicy> m_units;
};

// Bad text raises std::invalid_argument naming the offending part.
AdPolicy parsePolicy(const std::string& text);

// The rules' syntax and meaning as the help text and the README show them.
std::string_view policySyntax();

} // namespace platform::ads
