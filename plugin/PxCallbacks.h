#pragma once
// The plug-in's single-method callback types, shared by the game, the manager and the
// platform paths. Each may be empty; callers check before calling.
#include <functional>
#include <string>

namespace PellixPlugin::Support {

// Result of a rewarded-video request; the key and value come back unchanged.
using OnRewardedNotifier =
    std::function<void(bool _isRewarded, const std::string& _key, const std::string& _value)>;

} // namespace PellixPlugin::Support

namespace PellixPlugin::Platforms {

// The button that closed a pop-up.
using OnPopupsShow = std::function<void(const std::string& _callBackPopupsParams, int _butClick)>;
// The quit dialog's answer: below 0 escape, 0 continue, above 0 exit.
using OnAppTryQuit = std::function<void(int _answer)>;
// The host-side plug-in of the full platform path is ready.
using OnGetInstance = std::function<void()>;

} // namespace PellixPlugin::Platforms
