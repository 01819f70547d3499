#pragma once
// Hands a URL to the desktop's opener (xdg-open) as one argument of a spawned process,
// without a shell. URLs that fail UrlCheck are refused with an error in the log.
#include "platform/url/UrlOpener.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::url {

class DesktopUrlOpener : public UrlOpener {
public:
    // Starts a program by argv (argv[0] looked up in PATH); true when it started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* kOpenerProgram = "xdg-open";

    explicit DesktopUrlOpener(Spawner spawner = spawnDetached);

    bool open(const std::string& url) override;

    // posix_spawnp of argv; the child is reaped in the background.
    static bool spawnDetached(const std::vector<std::string>& argv);

private:
    Spawner m_spawner;
};

} // namespace platform::url
