#pragma once
// The plug-in's ad enumerations: ad unit kinds, ad networks and price levels, with
// their names as the host side and the log lines spell them.
#include <cstdint>
#include <string>

namespace PellixPlugin::Support {

class Enums {
public:
    Enums() = delete;

    enum class EAdUnitType : int32_t { _BANNER = 0, _INTERSTITIAL = 1, _REWARD = 2, _ERROR = -99 };
    enum class EAdNetworkType : int32_t {
        _CROSS_PROMOTION = 0,
        _EXCHANGE = 1,
        _PELLIX_ADVERTISING = 2,
        _ADMOB = 3,
        _FACEBOOK = 4,
        _UNITY_ADS = 5,
        _ERROR = -99
    };
    enum class EAdUnitPrice : int32_t { _LOW = 0, _MEDIUM = 1, _HIGH = 2 };

    // The value's name ("_BANNER"); a number outside the enumeration is written as
    // its digits, so a value the host side added later still reads sensibly.
    static std::string Name(EAdUnitType _value);
    static std::string Name(EAdNetworkType _value);
    static std::string Name(EAdUnitPrice _value);
};

} // namespace PellixPlugin::Support
