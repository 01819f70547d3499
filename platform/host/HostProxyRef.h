#pragma once
// How the host side holds a proxy of the game: a reference that knows when the proxy
// is gone, so a late callback never reaches a destroyed object.
#include <memory>
#include <string>

namespace platform::host {

class HostProxy;

class HostProxyRef {
public:
    // Shared by the proxy and every reference to it; the proxy clears it when it dies.
    struct Link {
        HostProxy* target = nullptr;
        std::string interfaceName;
    };

    HostProxyRef() = default;
    explicit HostProxyRef(std::shared_ptr<Link> link) : m_link(std::move(link)) {}

    bool alive() const { return m_link && m_link->target; }
    // Empty for an empty reference.
    std::string interfaceName() const;
    HostProxy* target() const { return m_link ? m_link->target : nullptr; }

    bool operator==(const HostProxyRef& other) const { return m_link == other.m_link; }

private:
    std::shared_ptr<Link> m_link;
};

} // namespace platform::host
