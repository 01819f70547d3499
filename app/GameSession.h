#pragma once
// One run of the game, as a process runs it: a fresh process state, the world with the
// settings file in the data folder, the analytics log, the URL opener, the dialog answers
// and the ad network's policy, the content, and the frame loop in a window or headless.
// The autopilot, when asked for, drives it through the pointer.
#include "app/Options.h"
#include "app/RunLog.h"
#include "app/WindowSession.h"
#include "app/autopilot/Autopilot.h"

#include "engine/backends/headless/HeadlessApp.h"
#include "engine/storage/DataFolder.h"
#include "engine/world/World.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>

class GameSession {
public:
    // What fills the world; the game's own content unless a test brings another.
    using ContentBuilder = std::function<void(engine::World&)>;

    // Race lines and notices go to out, problems to err.
    GameSession(const app::Options& options, std::ostream& out, std::ostream& err,
                const ContentBuilder& buildContent = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs the frames to the end and returns the process's exit code.
    int run();
    // One frame (with the autopilot's input before it); false once the run has ended.
    bool frame();
    // The run is over: the game quit, the window closed or the autopilot is done.
    bool ended() const;

    engine::World& world() { return *m_world; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    // The data folder this run owns; null when it was refused (the run then ends at once).
    const engine::DataFolder* dataFolder() const { return m_folder.get(); }
    bool windowed() const { return m_window != nullptr; }
    // The window backend; null when headless.
    engine::sdl::SdlApp* app();
    // Null without --autopilot.
    app::autopilot::Autopilot* autopilot() { return m_autopilot.get(); }

private:
    void installPlatform(const app::Options& options);
    void openWindow();
    void addPluginPanel();
    long frameLimit() const;
    int finishRun();

    app::Options m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    app::RunLog m_log; // outlives the world, whose last lines it keeps
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::DataFolder> m_folder; // held until the world has saved
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<WindowSession> m_window;
    std::unique_ptr<engine::headless::HeadlessApp> m_headless; // the backend without a window
    std::unique_ptr<app::autopilot::Autopilot> m_autopilot;
    bool m_ended = false;
};
