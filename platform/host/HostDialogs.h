#pragma once
// The dialog calls that the desktop host classes share: a pop-up from the host call's
// texts, and a dialog answer sent back to the game's proxy under a callback name.
#include "platform/host/DialogPresenter.h"
#include "platform/host/HostProxyRef.h"
#include "platform/host/HostValue.h"

namespace platform::host {

class HostDialogs {
public:
    HostDialogs() = delete;

    // The answer goes back to the proxy as `callback`(int answer).
    static DialogPresenter::Answer answerTo(const HostProxyRef& proxy, const char* callback);
    // Title, message and one to three button texts; the button comes back as
    // "OnPopupsShow"(int). Other argument counts raise HostError.
    static void askPopup(const HostArgs& args, const HostProxyRef& proxy);
};

} // namespace platform::host
