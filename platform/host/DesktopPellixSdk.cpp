/*
 * Answers the plug-in's calls by checking their arguments, recording them and then running a
 * reaction, if the method has one. The static "Init" builds the object, whose constructor fills a
 * method table through accept(), so most methods are a single row there. Reactions pass work on to
 * the dialog presenter, the ad notifiers or the application. Answers go back through m_proxy, the
 * proxy handed to "Init".
 */
#include "platform/host/DesktopPellixSdk.h"

#include "platform/ads/AdLayout.h"
#include "platform/ads/AdNetwork.h"
#include "platform/host/DesktopAdNotifiers.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostCallLog.h"
#include "platform/host/HostDialogs.h"
#include "platform/host/HostProxy.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/world/World.h"

#include <memory>

namespace platform::host {
namespace {

// The smart banner's height in pixels on the current screen.
float bannerHeight() {
    // With no current world there is no screen to measure, so the height is 0.
    if (!engine::World::hasCurrent()) {
        return 0.0f;
    }
    return ads::bannerHeightPixels(ads::BannerSize::Smart,
                                   engine::World::current().screen().height(),
                                   ads::AdNetwork::screenDensity());
}

// An ad event of the desktop's shown ads: network and price, then the event's own.
HostArgs adEvent(const HostArgs& more = {}) {
    // Network and price must stay in front, since the event's own values are appended after them.
    // A reward event becomes {3, 0, true, key, value}, and an event without extras is just {3, 0}.
    HostArgs args{HostValue(DesktopPellixSdk::kShownNetwork),
                  HostValue(DesktopPellixSdk::kShownPrice)};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

} // namespace

// The arguments are those of "Init", so the proxy is at index 1, after the activity. A proxy of
// another interface throws here, and no object is made.
DesktopPellixSdk::DesktopPellixSdk(const HostArgs& initArgs)
    : HostInstance(kClassName), m_proxy(hostArg<HostProxyRef>(initArgs, 1)) {
    if (m_proxy.interfaceName() != kHostInterface) {
        throw HostError(std::string(kClassName) + " needs a proxy of " + kHostInterface);
    }
    const std::vector<Arg> eightTexts(8, Arg::Text);
    // A row without a third argument is only checked and recorded. The signature must match the
    // game's call in count, order and type, or the call throws.
    accept("ScenarioInit", {});
    accept("SetNetworksParams", std::vector<Arg>(6, Arg::Bool));
    accept("AddNetworkAdmobData", eightTexts);
    accept("AddNetworkFacebookData", eightTexts);
    accept("AddNetworkUnityAdsData", {Arg::Text});
    accept("CreateBannerXml", {Arg::Bool, Arg::Int, Arg::Bool, Arg::Text});
    accept("Start", {});
    accept("ApplicationPause", {Arg::Bool});
    accept("BannerShow", {}, &DesktopPellixSdk::showBanner);
    accept("BannerHide", {});
    accept("BannerSetGravity", {Arg::Int});
    accept("BannerSetBackground", {Arg::Bool});
    accept("BannerSetBackgroundColor", {Arg::Text});
    accept("InterstitialSetPeriodShow", {Arg::Int});
    accept("InterstitialShow", {}, &DesktopPellixSdk::showInterstitial);
    accept("RewardShow", {Arg::Bool, Arg::Text, Arg::Text}, &DesktopPellixSdk::showReward);
    accept("ToastShow", {Arg::Int, Arg::Text}, &DesktopPellixSdk::toast);
    accept("AppTryQuit", {Arg::Int}, &DesktopPellixSdk::tryQuit);
    accept("AppQuit", {}, &DesktopPellixSdk::quit);
    // Three to five texts; the dialog checks them.
    addMethod("PopupsShow", [this](const HostArgs& args) -> HostValue {
        // Registered without accept(), whose signatures have a fixed length. The dialog is asked
        // first, so a call that throws there is not recorded.
        popups(args);
        HostCallLog::record("PopupsShow", args);
        return {};
    });
    addMethod("BannerGetHeight", [](const HostArgs& args) -> HostValue {
        check("BannerGetHeight", {}, args);
        HostCallLog::record("BannerGetHeight", args);
        return bannerHeight();
    });
}

void DesktopPellixSdk::registerClass() {
    HostBridge::registerClass(HostClass(kClassName).staticMethod("Init", init));
}

// The order matters: check() validates all seven arguments before the constructor reads the proxy,
// and the call is recorded only once the object exists. The queued callback holds a copy of the
// proxy rather than the object, so it does not depend on the object's lifetime.
HostValue DesktopPellixSdk::init(const HostArgs& args) {
    check("Init", {Arg::Object, Arg::Proxy, Arg::Text, Arg::Text, Arg::Text, Arg::Bool, Arg::Bool},
          args);
    auto sdk = std::make_shared<DesktopPellixSdk>(args);
    HostCallLog::record("Init", args);
    // Ready once the game's call has returned, as a host library reports it.
    engine::MainThreadQueue::post([proxy = sdk->m_proxy] { callBack(proxy, "OnGetInstance", {}); });
    return sdk;
}

void DesktopPellixSdk::accept(const std::string& method, std::vector<Arg> signature,
                              Reaction reaction) {
    // The stored lambda captures this, so it must not outlive the object. Method name and
    // signature are captured by value because the parameters end with this call. A call that fails
    // the check leaves no record and no effect, while an accepted one is recorded before its
    // reaction runs.
    addMethod(method,
              [this, method, signature = std::move(signature),
               reaction](const HostArgs& args) -> HostValue {
                  check(method, signature, args);
                  HostCallLog::record(method, args);
                  if (reaction) {
                      (this->*reaction)(args);
                  }
                  return {};
              });
}

void DesktopPellixSdk::check(const std::string& method, const std::vector<Arg>& signature,
                             const HostArgs& args) {
    // The sizes are compared first, and a mismatch keeps the loop from starting, so signature[i]
    // stays in range. For "BannerSetGravity" called with one bool, the sizes agree (1 and 1), but
    // holds() finds no int32_t and the call throws.
    bool fits = args.size() == signature.size();
    for (size_t i = 0; fits && i < args.size(); ++i) {
        fits = holds(args[i], signature[i]);
    }
    if (!fits) {
        throw HostError("wrong arguments for " + method + " on host class " + kClassName);
    }
}

// Tests the exact type held, without conversion: a bool does not pass as Int, nor a number as
// Text. A new Arg value needs its own case, otherwise it falls through to false and its calls are
// refused.
bool DesktopPellixSdk::holds(const HostValue& value, Arg arg) {
    switch (arg) {
    case Arg::Object:
        return std::holds_alternative<std::shared_ptr<HostInstance>>(value);
    case Arg::Proxy:
        return std::holds_alternative<HostProxyRef>(value);
    case Arg::Bool:
        return std::holds_alternative<bool>(value);
    case Arg::Int:
        return std::holds_alternative<int32_t>(value);
    case Arg::Text:
        return std::holds_alternative<std::string>(value);
    }
    return false;
}

// The accepted signature {Int, Text} has already fixed the types at both indexes.
void DesktopPellixSdk::toast(const HostArgs& args) {
    DesktopHost::presenter().showToast(hostArg<int32_t>(args, 0), hostArg<std::string>(args, 1));
}

void DesktopPellixSdk::popups(const HostArgs& args) {
    HostDialogs::askPopup(args, m_proxy);
}

// The dialog's answer is sent to the game's proxy as "OnAppTryQuit"; nothing quits here. The game
// has to call "AppQuit" for that.
void DesktopPellixSdk::tryQuit(const HostArgs& args) {
    DesktopHost::presenter().askQuit(hostArg<int32_t>(args, 0),
                                     HostDialogs::answerTo(m_proxy, "OnAppTryQuit"));
}

void DesktopPellixSdk::quit(const HostArgs&) {
    // Without a current world there is no application to end, and the call has no effect beyond
    // its record.
    if (engine::World::hasCurrent()) {
        engine::World::current().application().quit();
    }
}

void DesktopPellixSdk::showBanner(const HostArgs&) {
    DesktopAdNotifiers::raise(DesktopAdNotifiers::kBanner, "OnShowing", adEvent());
}

void DesktopPellixSdk::showInterstitial(const HostArgs&) {
    // Both events are posted at once, so the ad has no duration: "OnShowing" is queued first, then
    // "OnClosed".
    DesktopAdNotifiers::raise(DesktopAdNotifiers::kInterstitial, "OnShowing", adEvent());
    DesktopAdNotifiers::raise(DesktopAdNotifiers::kInterstitial, "OnClosed", adEvent());
}

// The video is watched to its end: started, rewarded with the request's key and
// value, closed.
void DesktopPellixSdk::showReward(const HostArgs& args) {
    const char* reward = DesktopAdNotifiers::kReward;
    DesktopAdNotifiers::raise(reward, "OnShowing", adEvent());
    // Indexes 1 and 2 are the key and value texts; the bool at index 0 is not used. A request
    // (true, "coins", "50") raises "OnRewarded" with {3, 0, true, "coins", "50"}.
    DesktopAdNotifiers::raise(reward, "OnRewarded",
                              adEvent({HostValue(true), args.at(1), args.at(2)}));
    DesktopAdNotifiers::raise(reward, "OnClosed", adEvent());
}

} // namespace platform::host
