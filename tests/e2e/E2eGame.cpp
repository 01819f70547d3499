/*
 * Runs a game session inside the test's own process and advances it through GameSession::frame.
 * The timed helpers measure their limits on the engine clock, not in frames, and stop early once
 * frame returns false. A tap turns an object name into a press and a release, then waits for the
 * game to settle. The two file readers parse what is on disk at that moment.
 */
#include "tests/e2e/E2eGame.h"

#include "app/TouchPoint.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/storage/FileSettingsStore.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/shell/C_Core.h"
#include "game/shell/C_Fader.h"
#include "platform/analytics/JsonLinesSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using app::Options;

namespace e2e {

namespace {
// Time for a press to act and a screen switch behind the fader to finish.
constexpr float kSettleSeconds = 5.0f;
} // namespace

std::filesystem::path E2eGame::freshDataDir() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "crystalroad-e2e" /
                                (std::string(test->test_suite_name()) + "." + test->name());
    // A second call within one test wipes the data of the first, so runs that share a folder must
    // reuse the returned path.
    std::filesystem::remove_all(dir);
    return dir;
}

Options E2eGame::headlessOptions(const std::filesystem::path& dataDir) {
    Options options;
    options.headless = true;
    options.seed = 12345;
    options.dataDir = dataDir;
    return options;
}

E2eGame::E2eGame(const Options& options) {
    restart(options);
}

void E2eGame::restart(const Options& options) {
    // The old session must be gone before the new one is constructed; assigning alone would build
    // the new one first. The output streams keep earlier runs' text.
    m_session.reset();
    engine::Log::setEchoToStderr(false);
    engine::Log::clearCapture();
    m_session = std::make_unique<GameSession>(options, m_out, m_err);
}

void E2eGame::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_session->frame();
    }
}

void E2eGame::stepSeconds(float seconds) {
    const double end = engine::Clock::timeExact() + seconds;
    while (engine::Clock::timeExact() < end && m_session->frame()) {
    }
}

bool E2eGame::stepUntil(const std::function<bool()>& condition, float maxSeconds) {
    const double end = engine::Clock::timeExact() + maxSeconds;
    while (!condition()) {
        if (engine::Clock::timeExact() >= end || !m_session->frame()) {
            // Asks again because the last frame may have met the condition.
            return condition();
        }
    }
    return true;
}

bool E2eGame::settled() const {
    const C_Core* core = C_Core::mc_this;
    return core && C_Core::mc_scenaActive && core->mc_fader &&
           !core->mc_fader->gameObject().activeInHierarchy() && !C_Menu_Cars::m_isCarShow;
}

void E2eGame::waitSettled() {
    step(); // the fader starts in the frame the press acts
    ASSERT_TRUE(stepUntil([this] { return settled(); }, kSettleSeconds));
}

void E2eGame::tap(std::string_view name) {
    const std::optional<engine::Vec2> point = TouchPoint::onObject(world(), name);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(point) << "cannot touch " << name;
    world().pointer().setRaw(true, *point);
    step();
    world().pointer().setRaw(false, *point);
    step();
    // Outlasts the 0.13 s press animation, so settling is not judged before the press has acted.
    stepSeconds(0.2f);
    waitSettled();
}

nlohmann::json E2eGame::settings() {
    const auto& store = dynamic_cast<const engine::FileSettingsStore&>(world().store());
    std::ifstream in(store.filePath());
    return nlohmann::json::parse(in, nullptr, false);
}

std::vector<nlohmann::json> E2eGame::analytics() const {
    std::ifstream in(m_session->dataDir() / platform::analytics::JsonLinesSink::kFileName);
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) {
        // Unparsable lines stay as discarded values, keeping one entry per line.
        events.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return events;
}

} // namespace e2e
