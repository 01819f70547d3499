/*
 * Supplies the log name and the ad unit type for interstitial events.
 */
#include "plugin/platforms/NotifierInterstitial.h"

namespace PellixPlugin::Main {

NotifierInterstitial::NotifierInterstitial()
    : LoggedNotifier("_NotifierInterstitial", Support::Enums::EAdUnitType::_INTERSTITIAL) {}

} // namespace PellixPlugin::Main
