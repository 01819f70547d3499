/*
 * Sends analytics events through EventLogger: a fixed set at Init and one for each reported banner
 * or interstitial action. It keeps no state, so repeated calls send repeated events.
 */
#include "plugin/PxFirebase.h"

#include "platform/analytics/AnalyticsNames.h"
#include "platform/analytics/EventLogger.h"

#include <cstdint>

namespace analytics = platform::analytics;
using analytics::EventLogger;

void PxFirebase::Init() {
    EventLogger::logEvent(analytics::kEventLogin);
    // Fixed values, not the player's. Widening the float keeps its rounding: 0.4f is sent as about
    // 0.400000006.
    EventLogger::logEvent("progress", {{"percent", double{0.4f}}});
    EventLogger::logEvent(analytics::kEventPostScore, {{analytics::kParameterScore, int64_t{42}}});
    EventLogger::logEvent(analytics::kEventJoinGroup,
                          {{analytics::kParameterGroupId, "spoon_welders"}});
    EventLogger::logEvent(analytics::kEventLevelUp, {{analytics::kParameterLevel, int64_t{5}},
                                                     {analytics::kParameterCharacter, "mrspoon"},
                                                     {"hit_accuracy", double{3.14f}}});
}

void PxFirebase::BannerClick() {
    // The key goes out as spelled and is the same in InterClick; renaming it in one place would
    // split the two events' data.
    EventLogger::logEvent("BannerClick", {{"ckick", int64_t{1}}});
}

void PxFirebase::InterClick() {
    EventLogger::logEvent("InterClick", {{"ckick", int64_t{1}}});
}

void PxFirebase::InterShow(const std::string& _result) {
    // The result text is sent unchanged, whatever it holds.
    EventLogger::logEvent("InterShow", {{"show", _result}});
}
