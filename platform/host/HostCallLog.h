#pragma once
// The desktop host side's record of what the game's full plug-in path sent it: every
// accepted call with its arguments, in order, across the host classes. Kept in memory
// only, for tests and diagnostics: it holds the account id and token, which are never
// written anywhere.
#include "platform/host/HostValue.h"

#include "engine/base/ProcessStatic.h"

#include <string>
#include <vector>

namespace platform::host {

class HostCallLog {
public:
    HostCallLog() = delete;

    struct Call {
        std::string method;
        HostArgs args;
    };

    static void record(std::string method, HostArgs args);
    static const std::vector<Call>& calls() { return s_calls; }

private:
    static inline engine::ProcessStatic<std::vector<Call>> s_calls;
};

} // namespace platform::host
