/*
 * Keeps the registered start-up object as a plain pointer, with a registered reset to null.
 */
#include "plugin/IPxStartup.h"

#include "engine/core/ProcessStatics.h"

namespace PellixPlugin::Platforms {
namespace {
IPxStartup* s_platform = nullptr;
engine::ProcessStatics::Registration s_reset{[] { s_platform = nullptr; }};
} // namespace

IPxStartup* IPxStartup::getInstance() {
    return s_platform;
}

void IPxStartup::setInstance(IPxStartup* _platform) {
    // Ownership stays with the caller, who must pass null before destroying the object.
    s_platform = _platform;
}

} // namespace PellixPlugin::Platforms
