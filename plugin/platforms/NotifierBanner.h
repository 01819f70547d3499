#pragma once
// Logs the host side's banner ad events.
#include "plugin/platforms/LoggedNotifier.h"

namespace PellixPlugin::Main {

class NotifierBanner : public Support::LoggedNotifier {
public:
    NotifierBanner();
};

} // namespace PellixPlugin::Main
