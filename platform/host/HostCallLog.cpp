/*
 * Appends each call to one list, moving its arguments in.
 */
#include "platform/host/HostCallLog.h"

namespace platform::host {

void HostCallLog::record(std::string method, HostArgs args) {
    s_calls.push_back({std::move(method), std::move(args)});
}

} // namespace platform::host
