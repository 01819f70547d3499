#pragma once
// The bridge to the host side: host objects made by class name, static methods called
// and static fields read by name, with typed arguments and results. The desktop host
// side's classes are registered on first use in every process; more can be added.
#include "platform/host/HostClass.h"
#include "platform/host/HostObject.h"
#include "platform/host/HostValue.h"

#include "engine/base/ProcessStatic.h"

#include <map>
#include <string>
#include <utility>

namespace platform::host {

class HostBridge {
public:
    HostBridge() = delete;

    // Replaces a class of the same name.
    static void registerClass(HostClass hostClass);
    static bool hasClass(const std::string& className);

    // An unknown class, method or field, or a mistyped result, raises HostError.
    template <class... Args>
    static HostObject create(const std::string& className, Args&&... args) {
        return HostObject(find(className).create(hostArgs(std::forward<Args>(args)...)));
    }
    template <class R = void, class... Args>
    static R callStatic(const std::string& className, const std::string& method, Args&&... args) {
        return hostValueAs<R>(
            find(className).callStatic(method, hostArgs(std::forward<Args>(args)...)));
    }
    template <class R> static R getStatic(const std::string& className, const std::string& field) {
        return hostValueAs<R>(find(className).getStatic(field));
    }

private:
    static const HostClass& find(const std::string& className);
    // The registered classes, the desktop side's included.
    static std::map<std::string, HostClass, std::less<>>& classes();
    static inline engine::ProcessStatic<std::map<std::string, HostClass, std::less<>>> s_registry;

    static inline engine::ProcessStatic<bool> s_desktopRegistered{false};
};

} // namespace platform::host
