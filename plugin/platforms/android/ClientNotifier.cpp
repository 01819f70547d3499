/*
 * Carries ad events from the host side to one notifier. The constructor registers this proxy under
 * a method name built from the ad unit type; after that the host calls invoke with an event name,
 * and the matching On method turns the two numbers into enumerations and calls the notifier.
 */
#include "plugin/platforms/android/ClientNotifier.h"

#include "plugin/platforms/Notifier.h"
#include "plugin/platforms/Utils.h"

#include "platform/host/HostBridge.h"

namespace PellixPlugin::Platforms::Android {

using platform::host::hostArg;
using platform::host::HostArgs;
using platform::host::HostValue;
using Support::Enums;

namespace {

// The cast changes only the type, so the enumerators' numbers must equal those the host side
// sends. The same holds for price below.
Enums::EAdNetworkType network(int _adNetworkType) {
    return static_cast<Enums::EAdNetworkType>(_adNetworkType);
}

Enums::EAdUnitPrice price(int _adUnitPrice) {
    return static_cast<Enums::EAdUnitPrice>(_adUnitPrice);
}

} // namespace

// The notifier pointer is set in the initializer list, before the body registers the proxy, so an
// event that arrives during registration already finds its target. The pointer doesn't own the
// notifier.
ClientNotifier::ClientNotifier(Support::Notifier& _notifierClient,
                               Support::Enums::EAdUnitType _adUnitType)
    : HostProxy(Support::Utils::IOnNotifier), mc_notifierClient(&_notifierClient) {
    // The type's name completes the method name: "AddNotifier" and "_BANNER" give
    // "AddNotifier_BANNER". Renaming what Enums::Name returns would break the lookup.
    mc_notifierSDK = platform::host::HostBridge::callStatic<platform::host::HostObject>(
        Support::Utils::NotifierAdUnitType, "AddNotifier" + Enums::Name(_adUnitType), *this);
}

void ClientNotifier::OnLoaded(int _adNetworkType, int _adUnitPrice) {
    mc_notifierClient->OnLoaded(network(_adNetworkType), price(_adUnitPrice));
}

void ClientNotifier::OnFailedToLoad(int _adNetworkType, int _adUnitPrice,
                                    const std::string& _messageError) {
    mc_notifierClient->OnFailedToLoad(network(_adNetworkType), price(_adUnitPrice), _messageError);
}

void ClientNotifier::OnShowing(int _adNetworkType, int _adUnitPrice) {
    mc_notifierClient->OnShowing(network(_adNetworkType), price(_adUnitPrice));
}

void ClientNotifier::OnClicked(int _adNetworkType, int _adUnitPrice) {
    mc_notifierClient->OnClicked(network(_adNetworkType), price(_adUnitPrice));
}

void ClientNotifier::OnClosed(int _adNetworkType, int _adUnitPrice) {
    mc_notifierClient->OnClosed(network(_adNetworkType), price(_adUnitPrice));
}

void ClientNotifier::OnRewarded(int _adNetworkType, int _adUnitPrice, bool _isRewardedComplite,
                                const std::string& _key, const std::string& _value) {
    mc_notifierClient->OnRewarded(network(_adNetworkType), price(_adUnitPrice), _isRewardedComplite,
                                  _key, _value);
}

HostValue ClientNotifier::invoke(const std::string& method, const HostArgs& args) {
    // Handled apart from the table below because it carries a third argument, the error text.
    if (method == "OnFailedToLoad") {
        OnFailedToLoad(hostArg<int32_t>(args, 0), hostArg<int32_t>(args, 1),
                       hostArg<std::string>(args, 2));
        return {};
    }
    // Five arguments, read in the order network, price, completion flag, key, value.
    if (method == "OnRewarded") {
        OnRewarded(hostArg<int32_t>(args, 0), hostArg<int32_t>(args, 1), hostArg<bool>(args, 2),
                   hostArg<std::string>(args, 3), hostArg<std::string>(args, 4));
        return {};
    }
    using Event = void (ClientNotifier::*)(int, int);
    // These events share the signature of two integers, so one table of member pointers serves
    // them. It is static and built on the first call that gets here.
    static const std::pair<const char*, Event> kPlainEvents[] = {
        {"OnLoaded", &ClientNotifier::OnLoaded},
        {"OnShowing", &ClientNotifier::OnShowing},
        {"OnClicked", &ClientNotifier::OnClicked},
        {"OnClosed", &ClientNotifier::OnClosed},
    };
    // For example, "OnClicked" with the arguments 1 and 2 matches the third entry and calls
    // OnClicked(1, 2).
    for (const auto& [name, event] : kPlainEvents) {
        if (method == name) {
            (this->*event)(hostArg<int32_t>(args, 0), hostArg<int32_t>(args, 1));
            return {};
        }
    }
    // Names that match no event go to the base class.
    return HostProxy::invoke(method, args);
}

} // namespace PellixPlugin::Platforms::Android
