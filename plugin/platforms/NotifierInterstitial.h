#pragma once
// Logs the host side's interstitial ad events.
#include "plugin/platforms/LoggedNotifier.h"

namespace PellixPlugin::Main {

class NotifierInterstitial : public Support::LoggedNotifier {
public:
    NotifierInterstitial();
};

} // namespace PellixPlugin::Main
