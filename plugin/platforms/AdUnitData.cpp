/*
 * Default store identifier handling: reading gives an empty text, writing changes nothing.
 */
#include "plugin/platforms/AdUnitData.h"

namespace PellixPlugin::Support {

std::string AdUnitData::GetStoreIdentifier() const {
    return {};
}

void AdUnitData::SetStoreIdentifier(const std::string&) {}

} // namespace PellixPlugin::Support
