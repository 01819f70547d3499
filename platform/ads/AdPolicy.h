#pragma once
// How the simulated ad network answers, per ad unit id, with a default for the rest.
//
// Text form (the --ads option and tests), rules separated by commas:
//
//   rule    := [unit "="] outcome { ":" option }
//   outcome := fill | nofill | network | error | invalid | internal
//              (error is the same as network: "Network Error")
//   option  := latency=S      seconds of game time from load to its result (default 0)
//            | refresh=S      a loaded banner loads again every S seconds (0: never)
//            | onrefresh=O    the outcome of those refreshes (default fill)
//            | close=S|never  a shown full-screen ad closes itself after S seconds
//                             (default 0); never: it stays until closed by the player
//            | early          a rewarded video is closed before its end: no reward
//            | click          the user leaves the application through a shown ad
//
//   "fill"  "nofill"  "fill:latency=0.5"  "unitA=nofill,default=fill:refresh=30"
//
// A rule without a unit, or with the unit "default", sets the default. Bad text raises
// std::invalid_argument naming the offending part.
#include "platform/ads/AdFailure.h"

#include <map>
#include <optional>
#include <string>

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

AdPolicy parsePolicy(const std::string& text);

} // namespace platform::ads
