#pragma once
// The opener of runs without a desktop: records every URL it is asked to open.
#include "platform/url/UrlOpener.h"

#include <string>
#include <vector>

namespace platform::url {

class HeadlessUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return m_opened; }

    // The installed opener when it is the headless one, else null.
    static HeadlessUrlOpener* current();

private:
    std::vector<std::string> m_opened;
};

} // namespace platform::url
