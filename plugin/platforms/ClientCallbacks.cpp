/*
 * Passes the host's ready call and pop-up button on to the single PxPlatform instance, and keeps
 * quit answers away from it by logging them.
 */
#include "plugin/platforms/ClientCallbacks.h"

#include "plugin/platforms/PxPlatform.h"

#include "engine/base/Log.h"

#include <string>

namespace PellixPlugin::Platforms {

void ClientCallbacks::OnGetInstance() {
    PxPlatform::getInstance().OnGetInstance();
}

void ClientCallbacks::OnPopupsShow(int _butClick) {
    PxPlatform::getInstance().OnPopupsShow(_butClick);
}

void ClientCallbacks::OnAppTryQuit(int _answer) {
    LogAppTryQuit(_answer);
}

void ClientCallbacks::LogAppTryQuit(int _answer) {
    // Goes through the error log but is marked Routine.
    engine::Log::error(">> >> >> " + std::to_string(_answer), engine::LogKind::Routine);
}

} // namespace PellixPlugin::Platforms
