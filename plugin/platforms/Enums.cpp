/*
 * Turns the ad enumerations into text, one switch for each type. Values without a case fall out of
 * the switch and are written as digits by a shared helper.
 */
#include "plugin/platforms/Enums.h"

namespace PellixPlugin::Support {
namespace {

// The cast is needed because a scoped enumeration does not convert to a number by itself.
template <class E> std::string numberOf(E _value) {
    return std::to_string(static_cast<int32_t>(_value));
}

} // namespace

std::string Enums::Name(EAdUnitType _value) {
    switch (_value) {
    case EAdUnitType::_BANNER:
        return "_BANNER";
    case EAdUnitType::_INTERSTITIAL:
        return "_INTERSTITIAL";
    case EAdUnitType::_REWARD:
        return "_REWARD";
    case EAdUnitType::_ERROR:
        return "_ERROR";
    }
    // Reached for a number cast in from outside: 7 gives "7", while -99 gives "_ERROR".
    return numberOf(_value);
}

std::string Enums::Name(EAdNetworkType _value) {
    switch (_value) {
    case EAdNetworkType::_CROSS_PROMOTION:
        return "_CROSS_PROMOTION";
    case EAdNetworkType::_EXCHANGE:
        return "_EXCHANGE";
    case EAdNetworkType::_PELLIX_ADVERTISING:
        return "_PELLIX_ADVERTISING";
    case EAdNetworkType::_ADMOB:
        return "_ADMOB";
    case EAdNetworkType::_FACEBOOK:
        return "_FACEBOOK";
    case EAdNetworkType::_UNITY_ADS:
        return "_UNITY_ADS";
    case EAdNetworkType::_ERROR:
        return "_ERROR";
    }
    return numberOf(_value);
}

std::string Enums::Name(EAdUnitPrice _value) {
    switch (_value) {
    case EAdUnitPrice::_LOW:
        return "_LOW";
    case EAdUnitPrice::_MEDIUM:
        return "_MEDIUM";
    case EAdUnitPrice::_HIGH:
        return "_HIGH";
    }
    // Price levels have no error member, so -99 is written here as "-99".
    return numberOf(_value);
}

} // namespace PellixPlugin::Support
