/*
 * Looks up host classes by name in one registry, which classes() fills with the desktop ones on
 * first access.
 */
#include "platform/host/HostBridge.h"

#include "platform/host/DesktopHost.h"

namespace platform::host {

void HostBridge::registerClass(HostClass hostClass) {
    // Copied out first, because the class itself is moved in the next statement.
    std::string name = hostClass.name();
    classes().insert_or_assign(std::move(name), std::move(hostClass));
}

bool HostBridge::hasClass(const std::string& className) {
    return classes().count(className) > 0;
}

const HostClass& HostBridge::find(const std::string& className) {
    const auto& known = classes();
    const auto found = known.find(className);
    if (found == known.end()) {
        throw HostError("no host class " + className);
    }
    return found->second;
}

std::map<std::string, HostClass, std::less<>>& HostBridge::classes() {
    if (!s_desktopRegistered) {
        // Set before registering: registerClasses() comes back here through registerClass() and
        // would otherwise recurse without end.
        s_desktopRegistered = true;
        DesktopHost::registerClasses();
    }
    return s_registry;
}

} // namespace platform::host
