/*
 * Registers the player class with one activity object behind its static field.
 */
#include "platform/host/HostPlayer.h"

#include "platform/host/HostBridge.h"

namespace platform::host {

void HostPlayer::registerClass() {
    auto activity = std::make_shared<HostInstance>(kActivityClassName);
    // The reader's captured shared pointer keeps the activity alive and gives the same object on
    // each read.
    HostBridge::registerClass(
        HostClass(kClassName).staticField(kCurrentActivity, [activity]() -> HostValue {
            return activity;
        }));
}

} // namespace platform::host
