/*
 * Sets up a run in the constructor and then drives it frame by frame. The data folder is claimed
 * first, then come the world, the window or the headless front end, the platform services, the
 * content and last the autopilot. run counts frames up to frameLimit, frame lets the autopilot set
 * the pointer before the front end moves on, and finishRun saves the progress and writes the files
 * asked for. A refused folder leaves m_frontEnd null, which ended takes as over.
 */
#include "app/GameSession.h"

#include "app/WindowLoader.h"
#include "content/Content.h"
#include "content/GameIdentity.h"
#include "engine/app/Application.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSettingsStore.h"
#include "platform/analytics/JsonLinesSink.h"
#include "platform/host/QuitAnswer.h"
#include "platform/url/HeadlessUrlOpener.h"
#include "plugin/platforms/GuiExample.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>

namespace app {
namespace {

constexpr const char* kAssetsDir = "assets";

bool displayAvailable() {
    // A variable that is set but empty counts as no display.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

uint64_t systemSeed() {
    std::random_device device;
    // One draw gives 32 bits, so two are joined. The cast comes before the shift because shifting
    // a 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(device()) << 32) | device();
}

} // namespace

GameSession::GameSession(const Options& options, std::ostream& out, std::ostream& err,
                         const ContentBuilder& buildContent)
    : m_options(options), m_out(out), m_err(err), m_log(options, err),
      m_dataDir(options.dataDir.value_or(
          engine::FileSettingsStore::defaultDataDir(content::gameIdentity().folderName))),
      m_run(options.seed ? *options.seed : systemSeed()) {
    std::string problem;
    // Claimed before the settings store, the log file and the analytics are opened, so a refused
    // run opens none of them there.
    m_folder = engine::DataFolder::claim(m_dataDir, content::gameIdentity().folderName, problem);
    if (!m_folder) { // nothing is written, the run ends at once
        m_err << problem << std::endl;
        return;
    }
    engine::WorldOptions worldOptions;
    worldOptions.store = std::make_unique<engine::FileSettingsStore>(m_dataDir);
    worldOptions.identity = content::gameIdentity();
    engine::World& world = m_run.openWorld(std::move(worldOptions));
    m_log.openFile();
    if (!options.headless) {
        openWindow();
    }
    // openWindow may leave m_window null, so the headless front end is chosen by its result and
    // not by the option.
    if (!m_window) {
        m_headless = std::make_unique<engine::headless::HeadlessFrontEnd>(world);
    }
    m_frontEnd = m_window ? &m_window->frontEnd() : m_headless.get();
    // runPlatform looks at m_window, so the window must be settled by now.
    m_run.install(runPlatform());
    if (m_window) {
        m_services = std::make_unique<frontend::FrontEndServices>(
            world, *m_frontEnd, frontend::FrontEndServices::Options{m_window->dialogs(), {}});
    }
    // Pictures and sounds under ./assets (by resource path) replace the generated ones.
    world.resources().setAssetsDir(kAssetsDir);
    if (buildContent) {
        buildContent(world);
    } else {
        content::build(world);
    }
    if (options.pluginPanel) {
        addPluginPanel();
    }
    if (options.autopilot) {
        m_autopilot = std::make_unique<autopilot::Autopilot>(world, m_out, options.autopilotProfile,
                                                             m_run.seed(), options.races);
    }
}

// Members go in the reverse of their declaration: the autopilot and services before the window,
// the window before m_run, and m_folder after m_run. Reordering the fields in the header changes
// this.
GameSession::~GameSession() = default;

engine::sdl::SdlFrontEnd* GameSession::window() {
    return m_window ? &m_window->sdl() : nullptr;
}

void GameSession::openWindow() {
    if (!displayAvailable()) {
        m_out << "no display: running headless" << std::endl;
        return;
    }
    // A runtime_error leads to a headless run, as m_window stays null; other exceptions pass on to
    // the caller.
    try {
        m_window =
            WindowLoader::open(world(), WindowRequest{m_options.quitAnswer, m_options.windowSize});
    } catch (const std::runtime_error& e) {
        m_err << "cannot open a window: " << e.what() << "\n";
        m_out << "the window could not be opened: running headless instead" << std::endl;
    }
}

// A window's dialogs are its services'; without one the host answers them from the command
// line. URLs go to the desktop's opener from a window, and are recorded without one.
RunPlatform GameSession::runPlatform() const {
    RunPlatform chosen;
    chosen.analytics = std::make_shared<platform::analytics::JsonLinesSink>(m_dataDir);
    chosen.ads = m_options.ads;
    chosen.balance = m_options.balance;
    if (m_window) {
        chosen.urlOpener = m_window->urlOpener();
    } else {
        chosen.urlOpener = std::make_unique<platform::url::HeadlessUrlOpener>();
        // A window got the quit answer in its WindowRequest. Here a missing one becomes Exit, so
        // the quit dialog has an answer with nobody there.
        chosen.headlessQuitAnswer = m_options.quitAnswer.value_or(platform::host::QuitAnswer::Exit);
    }
    return chosen;
}

void GameSession::addPluginPanel() {
    engine::GameObject& panel = world().createObject("PluginPanel");
    panel.addComponent<PellixPlugin::Main::GuiExample>();
    world().keepAcrossLoads(panel);
}

long GameSession::frameLimit() const {
    // An explicit --frames wins: with --autopilot and 100 frames the run stops after 100 even if
    // races are left. Without it, a window or autopilot run ends through ended, not by count.
    if (m_options.frames) {
        return *m_options.frames;
    }
    if (m_autopilot || m_window) {
        return std::numeric_limits<long>::max();
    }
    return engine::headless::HeadlessFrontEnd::defaultFrameLimit();
}

int GameSession::run() {
    if (!m_folder) {
        return 1;
    }
    // Refused before the first frame; finishRun relies on this when it uses m_window for the
    // screenshot.
    if (m_options.screenshot && !m_window) {
        m_err << "--screenshot needs a window, and this run has none (--headless or no "
                 "display): "
              << m_options.screenshot->string() << " is not written\n";
        return 1;
    }
    if (!m_options.frames && !m_autopilot && !m_window) {
        m_out << "headless run without --frames or --autopilot: stopping after "
              << static_cast<int>(engine::headless::HeadlessFrontEnd::kLongestRun / 60.0f)
              << " minutes of game time" << std::endl;
    }
    const long limit = frameLimit();
    for (long done = 0; done < limit && frame(); ++done) {
    }
    return finishRun();
}

void GameSession::leaveWorldToExit() {
    m_run.leaveWorldToExit();
}

bool GameSession::frame() {
    if (ended()) {
        return false;
    }
    if (m_autopilot) {
        m_autopilot->beforeFrame();
    }
    // The frame still runs when beforeFrame has just finished the autopilot; ended reports that
    // afterwards.
    m_ended = !m_frontEnd->frame();
    return !ended();
}

bool GameSession::ended() const {
    // The null test must stay first: after a refused folder no world was opened that could be
    // asked.
    return !m_frontEnd || m_ended || m_run.world()->application().quitRequested() ||
           (m_autopilot && m_autopilot->done());
}

int GameSession::finishRun() {
    int code = 0;
    // A failure sets the exit code to 1 but does not stop the steps after it, so a run that could
    // not save still writes its screenshot and record.
    if (!world().store().flush()) {
        m_err << "the progress could not be saved in " << m_dataDir.string() << "\n";
        code = 1;
    }
    if (m_options.screenshot && !m_window->saveScreenshot(*m_options.screenshot)) { // a window run
        m_err << "cannot write the screenshot " << m_options.screenshot->string() << "\n";
        code = 1;
    }
    if (m_options.campaignRecord && m_autopilot) {
        std::ofstream record(*m_options.campaignRecord);
        m_autopilot->record().write(record);
        // Flushing before the test brings out errors of buffered writes; a file that could not be
        // opened fails here too.
        if (!record.flush()) {
            m_err << "cannot write " << m_options.campaignRecord->string() << "\n";
            code = 1;
        }
    }
    return code;
}

} // namespace app
