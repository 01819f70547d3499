#pragma once
// Runs a call that must never fail towards the game but whose errors are trouble worth the
// log: whatever it raises, a standard exception or anything else the host library or the
// SDK throws, is logged as "<what> failed: <error>"; false when it failed.
#include "engine/base/Log.h"

#include <exception>
#include <string>
#include <string_view>

namespace PellixSDKOnlyAdmob {

template <class F> bool LoggedCall(std::string_view _what, F&& _call) {
    try {
        _call();
        return true;
    } catch (const std::exception& e) {
        engine::Log::error(std::string(_what) + " failed: " + e.what());
    } catch (...) {
        engine::Log::error(std::string(_what) +
                           " failed: an error that is not a standard exception");
    }
    return false;
}

} // namespace PellixSDKOnlyAdmob
