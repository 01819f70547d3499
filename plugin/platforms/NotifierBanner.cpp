/*
 * Supplies the log name and ad unit type for banner events.
 */
#include "plugin/platforms/NotifierBanner.h"

namespace PellixPlugin::Main {

NotifierBanner::NotifierBanner()
    : LoggedNotifier("_NotifierBanner", Support::Enums::EAdUnitType::_BANNER) {}

} // namespace PellixPlugin::Main
