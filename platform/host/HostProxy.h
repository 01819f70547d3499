#pragma once
// The game's side of a named host interface: the host side calls its methods back by
// name. Either give a handler or derive and override invoke.
#include "platform/host/HostProxyRef.h"
#include "platform/host/HostValue.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::host {

class HostProxy {
public:
    using Handler = std::function<HostValue(const std::string& method, const HostArgs& args)>;

    explicit HostProxy(std::string interfaceName, Handler handler = {});
    virtual ~HostProxy();
    HostProxy(const HostProxy&) = delete;
    HostProxy& operator=(const HostProxy&) = delete;

    const std::string& interfaceName() const;
    // The reference handed to the host side as an argument.
    HostProxyRef ref() const { return HostProxyRef(m_link); }

    // A host callback; an unknown method raises HostError.
    virtual HostValue invoke(const std::string& method, const HostArgs& args);

private:
    std::shared_ptr<HostProxyRef::Link> m_link;
    Handler m_handler;
};

// The host side calling a proxy back: nothing when the proxy is gone; an error its
// handler raises is logged, as the host side cannot hand it anywhere.
void callBack(const HostProxyRef& proxy, const std::string& method, const HostArgs& args);

} // namespace platform::host
