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
    std::unique_ptr<DialogPresenter>& installed = current();
    if (!installed) {
        installed = std::make_unique<HeadlessDialogPresenter>();
    }
    return *installed;
}

void DesktopHost::setPresenter(std::unique_ptr<DialogPresenter> presenter) {
    current() = std::move(presenter);
}

HeadlessDialogPresenter* DesktopHost::headless() {
    return dynamic_cast<HeadlessDialogPresenter*>(&presenter());
}

std::unique_ptr<DialogPresenter>& DesktopHost::current() {
    static std::unique_ptr<DialogPresenter> installed;
    return installed;
}

} // namespace platform::host
