/*
 * Looks up the policy of an ad unit and parses the text form of a whole policy. parsePolicy splits
 * the text at commas, parseRule splits each rule at colons, and parseOutcome and parseOption turn
 * the pieces into values for one UnitPolicy. Errors leave through fail as std::invalid_argument,
 * and the full text is passed down to each parser to be quoted there. The policy is built in a
 * local, so a bad rule never leaves a half-filled one with the caller. The pieces are views into
 * the caller's string until setUnit takes a copy of the id.
 */
#include "platform/ads/AdPolicy.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform::ads {

const UnitPolicy& AdPolicy::forUnit(const std::string& adUnitId) const {
    // A unit with its own entry uses that entry whole; nothing is merged in from the default.
    const auto it = m_units.find(adUnitId);
    return it == m_units.end() ? m_default : it->second;
}

void AdPolicy::setUnit(const std::string& adUnitId, UnitPolicy policy) {
    m_units[adUnitId] = std::move(policy);
}

namespace {

// Kept word for word in the README (a test compares them): change both together.
constexpr std::string_view kSyntax =
    R"(POLICY: rules separated by commas, each [UNIT=]OUTCOME[:OPTION]...
  UNIT     an ad unit id (the log file shows them as "ads: load UNIT"); a rule
           without one, or with "default", is the default for every other unit;
           without such a rule every unit fills
  OUTCOME  what a load of the unit comes to:
           fill           the ad loads
           nofill         it fails with "No Fill"
           network        it fails with "Network Error" (also: error)
           invalid        it fails with "Invalid Request"
           internal       it fails with "Internal Error"
  OPTION   latency=S      seconds of game time from a load to its result (default 0)
           refresh=S      a loaded banner loads again every S seconds (default 0: never)
           onrefresh=OUTCOME  the outcome of those refreshes (default fill)
           close=S|never  a shown full-screen ad closes itself after S seconds
                          (default 0); never: it stays until the player closes it
           early          a rewarded video that closes itself does so before its
                          end: no reward
           click          the player leaves the game through a shown ad
  S is a number of seconds, 0 or more, such as 2 or 0.5. A later rule for the same
  unit replaces an earlier one; spaces around the parts do not count.
Examples:
  nofill
  fill:latency=0.5:close=never
  default=fill:refresh=30,ca-app-pub-3940256099942544/6300978111=network)";

// Used in error messages only; keep it in step with the words parseOutcome accepts.
const char* const kOutcomes = "fill, nofill, network, error, invalid or internal";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank text must end here: substr with npos as its start would throw std::out_of_range.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Gives at least one part, which lets parseRule call front() unchecked. Empty parts are kept:
// "a,,b" gives "a", "" and "b", so a trailing comma in a policy reaches parseRule as an empty rule
// and is refused.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        // For the last part end is npos, and the oversized length is cut by substr to the rest of
        // the text.
        parts.push_back(trim(text.substr(start, end - start)));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

[[noreturn]] void fail(std::string_view text, const std::string& why) {
    throw std::invalid_argument("ad policy \"" + std::string(text) + "\": " + why);
}

// An empty result means the load succeeds, not that parsing failed; an unknown word throws.
std::optional<AdFailure> parseOutcome(std::string_view word, std::string_view text) {
    if (word == "fill") {
        return std::nullopt;
    }
    if (word == "nofill") {
        return AdFailure::NoFill;
    }
    if (word == "network" || word == "error") {
        return AdFailure::NetworkError;
    }
    if (word == "invalid") {
        return AdFailure::InvalidRequest;
    }
    if (word == "internal") {
        return AdFailure::InternalError;
    }
    fail(text, "unknown outcome \"" + std::string(word) + "\" (expected " + kOutcomes + ")");
}

float parseSeconds(std::string_view value, std::string_view text) {
    // strtod needs a terminated string, and the view may be followed by more of the policy text.
    const std::string digits(value);
    char* end = nullptr;
    const double seconds = digits.empty() ? -1.0 : std::strtod(digits.c_str(), &end);
    // The empty test comes first because end is still null then and must not be read. After it,
    // "2s" fails because parsing stops at the "s", "inf" and "nan" fail isfinite, and "-1" fails
    // the sign test.
    if (digits.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0.0) {
        fail(text, "\"" + digits + "\" is not a number of seconds (0 or more)");
    }
    return static_cast<float>(seconds);
}

void parseOption(UnitPolicy& policy, std::string_view option, std::string_view text) {
    const auto equals = option.find('=');
    // Without "=" the position is npos, so the name is the whole option.
    const std::string_view name = trim(option.substr(0, equals));
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : trim(option.substr(equals + 1));
    // Tells a missing value from an empty one: "latency" is refused as an unknown option, while
    // "latency=" reaches parseSeconds and is refused as no number. It also refuses a value on a
    // plain flag, as in "early=1".
    const bool hasValue = equals != std::string_view::npos;
    if (name == "latency" && hasValue) {
        policy.latency = parseSeconds(value, text);
    } else if (name == "refresh" && hasValue) {
        policy.refresh = parseSeconds(value, text);
    } else if (name == "onrefresh" && hasValue) {
        policy.refreshFailure = parseOutcome(value, text);
    } else if (name == "close" && hasValue) {
        // The explicit optional gives both branches a common type; an empty one stands for never,
        // which differs from 0 seconds.
        policy.closeAfter =
            value == "never" ? std::nullopt : std::optional<float>(parseSeconds(value, text));
    } else if (name == "early" && !hasValue) {
        policy.watched = false;
    } else if (name == "click" && !hasValue) {
        policy.click = true;
    } else {
        fail(text, "unknown option \"" + std::string(option) +
                       "\" (expected latency=S, refresh=S, onrefresh=OUTCOME, close=S|never, "
                       "early or click)");
    }
}

void parseRule(AdPolicy& policy, std::string_view rule, std::string_view text) {
    // Splitting at colons before looking for "=" keeps option values apart from the unit:
    // "unitA=fill:refresh=30" gives "unitA=fill" and "refresh=30", and only the first is searched
    // for a unit. A unit id with a colon or a comma therefore cannot be written in this form.
    const std::vector<std::string_view> parts = split(rule, ':');
    std::string_view unit = "default";
    std::string_view outcome = parts.front();
    // Cuts at the first "=", so "a=b=fill" leaves "b=fill" as the outcome, which parseOutcome
    // refuses.
    if (const auto equals = outcome.find('='); equals != std::string_view::npos) {
        unit = trim(outcome.substr(0, equals));
        outcome = trim(outcome.substr(equals + 1));
        if (unit.empty()) {
            fail(text, "a rule names no ad unit before \"=\"");
        }
    }
    if (outcome.empty()) {
        fail(text, "a rule has no outcome (expected " + std::string(kOutcomes) + ")");
    }
    // Starts afresh for each rule, so options left out take the UnitPolicy defaults and not those
    // of an earlier rule or of the default rule.
    UnitPolicy unitPolicy;
    unitPolicy.failure = parseOutcome(outcome, text);
    for (size_t i = 1; i < parts.size(); ++i) {
        parseOption(unitPolicy, parts[i], text);
    }
    // Covers both a rule without a unit and one that spells the word out, which makes "default"
    // unusable as a real unit id here.
    if (unit == "default") {
        policy.setDefault(unitPolicy);
    } else {
        policy.setUnit(std::string(unit), unitPolicy);
    }
}

} // namespace

std::string_view policySyntax() {
    return kSyntax;
}

AdPolicy parsePolicy(const std::string& text) {
    // Checked before splitting so that blank text gets a message with examples; parseRule would
    // only report a missing outcome.
    if (trim(text).empty()) {
        fail(text, "empty (expected for example \"fill\" or \"unitA=nofill,default=fill\")");
    }
    AdPolicy policy;
    for (const std::string_view rule : split(text, ',')) {
        parseRule(policy, rule, text);
    }
    return policy;
}

} // namespace platform::ads
