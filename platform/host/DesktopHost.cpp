/*
 * Hands the desktop classes to the bridge and owns the single dialog presenter, which is created
 * on first request.
 */
#include "platform/host/DesktopHost.h"

#include "platform/host/DesktopAdNotifiers.h"
#include "platform/host/DesktopPellixSdk.h"
#include "platform/host/DesktopSupport.h"
#include "platform/host/HostPlayer.h"

namespace platform::host {

void DesktopHost::registerClasses() {
    HostPlayer::registerClass();
    DesktopSupport::registerClasses();
    DesktopPellixSdk::registerClass();
    DesktopAdNotifiers::registerClass();
}

DialogPresenter& DesktopHost::presenter() {
    std::unique_ptr<DialogPresenter>& installed = s_presenter;
    // Also true after setPresenter(nullptr), which brings back a new headless presenter.
    if (!installed) {
        installed = std::make_unique<HeadlessDialogPresenter>();
    }
    return *installed;
}

// Destroys the previous presenter, so references from presenter() must not be kept across this
// call.
void DesktopHost::setPresenter(std::unique_ptr<DialogPresenter> presenter) {
    s_presenter = std::move(presenter);
}

HeadlessDialogPresenter* DesktopHost::headless() {
    return dynamic_cast<HeadlessDialogPresenter*>(&presenter());
}

} // namespace platform::host
