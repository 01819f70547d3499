/*
 * Starts the process state afresh from the seed, then owns the run's world and hands the front
 * end's choices to the process-wide services. The constructor does the reset, so it comes before
 * any world or service of the run.
 */
#include "app/RunServices.h"

#include "engine/base/ProcessStatics.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/EventLogger.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/DialogPresenter.h"
#include "platform/host/HeadlessDialogPresenter.h"
#include "platform/url/UrlOpener.h"

#include <utility>

namespace app {

// Takes the flag from the source, so that of all the scopes a move leaves behind only the last one
// removes the presenter, and only once.
RunServices::DialogScope::DialogScope(DialogScope&& other) noexcept
    : m_installed(std::exchange(other.m_installed, false)) {}

RunServices::DialogScope::~DialogScope() {
    if (m_installed) {
        platform::host::DesktopHost::setPresenter(nullptr);
    }
}

RunServices::RunServices(uint64_t seed) : m_seed(seed) {
    engine::ProcessStatics::startFresh(seed);
}

engine::World& RunServices::openWorld(engine::WorldOptions options) {
    m_world = std::make_unique<engine::World>(std::move(options));
    return *m_world;
}

void RunServices::leaveWorldToExit() {
    // Gives up ownership without deleting, so world() returns null from here on.
    static_cast<void>(m_world.release()); // still reached through engine::World::current()
}

void RunServices::install(RunPlatform platform) {
    platform::analytics::EventLogger::setSink(std::move(platform.analytics));
    // Without an opener the installed one stays, whereas a null analytics sink is passed on.
    if (platform.urlOpener) {
        platform::url::UrlOpener::install(std::move(platform.urlOpener));
    }
    platform::ads::AdNetwork::setPolicy(std::move(platform.ads));
    if (platform.headlessQuitAnswer) {
        platform::host::DesktopHost::headless()->setQuitAnswer(*platform.headlessQuitAnswer);
    }
    if (platform.balance) {
        C_Balance::f_Set(*platform.balance);
    }
}

RunServices::DialogScope
RunServices::presentDialogs(std::unique_ptr<platform::host::DialogPresenter> presenter) {
    platform::host::DesktopHost::setPresenter(std::move(presenter));
    return DialogScope();
}

} // namespace app
