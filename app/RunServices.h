#pragma once
// Everything one run of the game sets up around its world, in one place for every front
// end (the desktop's GameSession, headless or windowed, and the page's WebGame): a fresh
// process state, the world with its settings store, and the process-wide services the
// game's code reaches through static facades: the analytics sink, the URL opener, the ad
// network's policy, the host's headless dialog answer and, while a front end shows them,
// the host's dialog presenter, and the game's balance numbers. What a service refers to lives as
// long as it does: the world as long as this object; a presenter as long as its DialogScope, which
// the front end's services hold after the overlays it draws on.
#include "engine/world/World.h"
#include "game/progress/C_Balance.h"
#include "platform/ads/AdPolicy.h"
#include "platform/host/QuitAnswer.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::analytics {
class EventSink;
}
namespace platform::host {
class DialogPresenter;
}
namespace platform::url {
class UrlOpener;
}

namespace app {

// The process-wide services of a run, chosen by its front end.
struct RunPlatform {
    std::shared_ptr<platform::analytics::EventSink> analytics; // null: events are dropped
    std::unique_ptr<platform::url::UrlOpener> urlOpener;
    platform::ads::AdPolicy ads = platform::ads::parsePolicy("fill");
    // How the host's headless dialogs answer the quit dialog; empty: as they do by default.
    std::optional<platform::host::QuitAnswer> headlessQuitAnswer;
    // A designer's balance numbers; empty: the designed game.
    std::optional<C_Balance::Numbers> balance;
};

class RunServices {
public:
    // The host's dialogs go to a presenter while its scope lives; after it, to the host's
    // headless presenter again.
    class DialogScope {
    public:
        DialogScope(DialogScope&& other) noexcept;
        DialogScope& operator=(DialogScope&&) = delete;
        ~DialogScope();

    private:
        friend class RunServices;
        DialogScope() = default;
        bool m_installed = true;
    };

    // A fresh process state, numbers drawn from that seed: also when several runs share
    // one process.
    explicit RunServices(uint64_t seed);
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    uint64_t seed() const { return m_seed; }
    // Makes the run's world.
    engine::World& openWorld(engine::WorldOptions options);
    // Null until openWorld.
    engine::World* world() const { return m_world.get(); }
    // The process ends right after this run: the world is not freed object by object, the
    // system takes the process's memory back whole. Until then it stays the current world.
    void leaveWorldToExit();
    // The process-wide services, once the run knows its front end.
    void install(RunPlatform platform);
    static DialogScope presentDialogs(std::unique_ptr<platform::host::DialogPresenter> presenter);

private:
    uint64_t m_seed;
    std::unique_ptr<engine::World> m_world;
};

} // namespace app
