#pragma once
// Opens a URL in the system's browser or store application. One opener is installed
// per process: the headless recorder unless a desktop or window backend installs one.
#include "engine/base/ProcessStatic.h"

#include <memory>
#include <string>

namespace platform::url {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the URL was handed on.
    virtual bool open(const std::string& url) = 0;

    static UrlOpener& current();
    static void install(std::unique_ptr<UrlOpener> opener);

private:
    static inline engine::ProcessStatic<std::unique_ptr<UrlOpener>> s_installed;
};

} // namespace platform::url
