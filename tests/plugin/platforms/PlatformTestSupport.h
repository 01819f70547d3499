/*
 * Lets the platform tests compare host traffic as plain strings and start from a fully configured
 * manager. hostCalls() walks the shared call record and puts each argument through describe(), and
 * hostCallsNamed() narrows that result to one method, so both give the same text form. Nothing is
 * cached: a query reads the record as it stands at that moment. ManagerObject adds to a world
 * owned by the test and holds references into it, so it must not be used once its object is gone.
 * The tests repeat its ids in their expected lines, and both have to change together.
 */
#pragma once
// Shared by the full platform path's tests: the manager's scene object with its
// Android ad unit ids, and the desktop plug-in's recorded calls as readable lines.
#include "platform/host/HostCallLog.h"
#include "platform/host/HostInstance.h"
#include "plugin/PxManager.h"
#include "plugin/platforms/AdUnitsAndroid.h"

#include "engine/core/GameObject.h"
#include "engine/world/World.h"

#include <string>
#include <variant>
#include <vector>

namespace platform_test {

// One host value as text: texts as they are, flags as 1/0, objects and proxies by kind.
inline std::string describe(const platform::host::HostValue& _value) {
    // One overload for each kind a host value can hold, so the exact type is matched and a flag is
    // not taken for a number. The text does lose that difference: true and the number 1 both read
    // "1".
    struct Text {
        std::string operator()(std::monostate) const { return "-"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return std::to_string(v); }
        std::string operator()(double v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "1" : "0"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const platform::host::HostProxyRef& v) const {
            return "proxy:" + v.interfaceName();
        }
        std::string operator()(const std::shared_ptr<platform::host::HostInstance>& v) const {
            // A null object is allowed and gives "object:" with nothing after it.
            return "object:" + (v ? v->className() : std::string());
        }
    };
    return std::visit(Text{}, _value);
}

// "Method a|b|c" for each call the desktop host side recorded, in order.
inline std::vector<std::string> hostCalls() {
    std::vector<std::string> lines;
    for (const auto& call : platform::host::HostCallLog::calls()) {
        std::string line = call.method;
        for (size_t i = 0; i < call.args.size(); ++i) {
            // A blank follows the method name and a bar separates the arguments, so true, "gold"
            // and "25" give "RewardShow 1|gold|25". A call without arguments is the bare name. A
            // bar inside a text is not marked in any way.
            line += (i == 0 ? " " : "|") + describe(call.args[i]);
        }
        lines.push_back(line);
    }
    return lines;
}

inline std::vector<std::string> hostCallsNamed(const std::string& _method) {
    std::vector<std::string> lines;
    for (const std::string& line : hostCalls()) {
        // The name must be the whole line or be followed by a blank; otherwise
        // "BannerSetBackground" would also match "BannerSetBackgroundColor #FF7F00". Searching
        // backwards from position 0 tests the start of the line alone.
        if (line == _method || line.rfind(_method + " ", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The manager's object: a PxManager with the test configuration and the Android ad
// unit data, each id named after its slot.
struct ManagerObject {
    // The components are added in the initialisers, which run in the order the members are
    // declared, so object must stay the first of the three. The settings are plain values; nothing
    // is sent until a test calls the manager's Init.
    explicit ManagerObject(engine::World& _world)
        : object(_world.createObject("_PellixManager")),
          manager(object.addComponent<PellixPlugin::Support::PxManager>()),
          adUnits(object.addComponent<PellixPlugin::Main::AdUnitsAndroid>()) {
        manager.m_isTesting = true;
        manager.m_isCOPPA = false;
        manager.m_pellixAdsAccountId = "acct-7781";
        manager.m_pellixAdsToken = "tok-s3cr3t";
        manager.m_admobAppId = "admob-app";
        manager.m_facebookAppId = "fb-app";
        manager.m_isAdmob = true;
        manager.m_isFacebook = true;
        manager.m_isExchange = true;
        manager.m_bannerStartAwake = true;
        manager.m_bannerIsBackgraund = false;
        // The alpha differs from 1 on purpose of the check: the colour text must come out as
        // #FF7F00 without it.
        manager.m_bannerBackgraungColor = {1.0f, 0.5f, 0.0f, 0.25f};
        manager.m_bannerGravity = PellixPlugin::Support::PxManager::BannerGravity::TopLeft;
        manager.m_isBannerNotifier = true;
        manager.m_isInterstitialNotifier = true;
        manager.m_isRewardNotifier = true;

        adUnits.m_admobBannerLow = "ab-low";
        adUnits.m_admobBannerMedium = "ab-med";
        adUnits.m_admobBannerHigh = "ab-high";
        adUnits.m_admobInterstitialLow = "ai-low";
        adUnits.m_admobInterstitialMedium = "ai-med";
        adUnits.m_admobInterstitialHigh = "ai-high";
        adUnits.m_admobRewardLow = "ar-low";
        adUnits.m_facebookBannerLow = "fb-low";
        adUnits.m_facebookBannerMedium = "fb-med";
        adUnits.m_facebookBannerHigh = "fb-high";
        adUnits.m_facebookInterstitialLow = "fi-low";
        adUnits.m_facebookInterstitialMedium = "fi-med";
        adUnits.m_facebookInterstitialHigh = "fi-high";
        adUnits.m_facebookRewardLow = "fr-low";
        adUnits.m_unityGameId = "unity-42";
    }

    engine::GameObject& object;
    PellixPlugin::Support::PxManager& manager;
    PellixPlugin::Main::AdUnitsAndroid& adUnits;
};

} // namespace platform_test
