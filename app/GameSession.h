#pragma once
// One run of the game, as a process runs it: the run's services (a fresh process state,
// the world with the settings file in the data folder, the analytics log, the URL opener,
// the dialog answers and the ad network's policy), the content, and the frame loop in a
// window, with the front end's services over it, or headless. The autopilot, when asked
// for, drives it through the pointer.
#include "app/Options.h"
#include "app/RunLog.h"
#include "app/RunServices.h"
#include "app/WindowSession.h"
#include "app/autopilot/Autopilot.h"
#include "app/frontend/FrontEndServices.h"

#include "engine/backends/headless/HeadlessFrontEnd.h"
#include "engine/storage/DataFolder.h"
#include "engine/world/World.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>

namespace app {

class GameSession {
public:
    // What fills the world; the game's own content unless a test brings another.
    using ContentBuilder = std::function<void(engine::World&)>;

    // Race lines and notices go to out, problems to err.
    GameSession(const Options& options, std::ostream& out, std::ostream& err,
                const ContentBuilder& buildContent = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs the frames to the end and returns the process's exit code.
    int run();
    // After run, when the process ends next: the world is left to the process's exit
    // instead of being freed object by object; the settings were saved by run, and the
    // window, its sound and the files still close with the session.
    void leaveWorldToExit();
    // One frame (with the autopilot's input before it); false once the run has ended.
    bool frame();
    // The run is over: the game quit, the window closed or the autopilot is done.
    bool ended() const;

    engine::World& world() { return *m_run.world(); }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    // The data folder this run owns; null when it was refused (the run then ends at once).
    const engine::DataFolder* dataFolder() const { return m_folder.get(); }
    bool windowed() const { return m_window != nullptr; }
    // The window backend; null when headless.
    engine::sdl::SdlFrontEnd* window();
    // Null without --autopilot.
    app::autopilot::Autopilot* autopilot() { return m_autopilot.get(); }

private:
    void openWindow();
    RunPlatform runPlatform() const;
    void addPluginPanel();
    long frameLimit() const;
    int finishRun();

    Options m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    app::RunLog m_log; // outlives the world, whose last lines it keeps
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::DataFolder> m_folder; // held until the world has saved
    RunServices m_run;
    std::unique_ptr<WindowSession> m_window;
    std::unique_ptr<engine::headless::HeadlessFrontEnd> m_headless; // without a window
    engine::FrontEnd* m_frontEnd = nullptr;                 // the window's or the headless one
    std::unique_ptr<frontend::FrontEndServices> m_services; // the window's
    std::unique_ptr<autopilot::Autopilot> m_autopilot;
    bool m_ended = false;
};

} // namespace app
