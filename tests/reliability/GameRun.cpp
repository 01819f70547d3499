/*
 * Runs the game headless inside a test and drives it frame by frame, against a temporary folder
 * that lives as long as the GameRun. A start replaces the session but keeps the folder, so what
 * one run saved is what the next one loads. Stepping and taps both go through frame(), which is
 * where a quit is noticed and passed back as false. The settings file can be read or swapped as
 * raw text between runs, and screens are checked by comparing pointers with those C_Core holds.
 */
#include "GameRun.h"

#include "content/scene/SceneNames.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Core.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

using app::Options;

namespace reliability {

namespace names = content::names;

std::filesystem::path freshDataDir(const std::string& name) {
    std::string pattern = "/tmp/cr-" + name + "-XXXXXX";
    // mkdtemp writes the final name over the X's in place, so the pattern must be a mutable string
    // and is itself the result.
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a folder like " << pattern;
    }
    return pattern;
}

GameRun::~GameRun() {
    // The session goes before its folder, so nothing it does while ending can touch a folder
    // already removed.
    m_session.reset();
    std::filesystem::remove_all(m_dataDir);
}

void GameRun::start(const Builder& build) {
    m_session.reset(); // the last run ends and gives the data folder up
    Options options;
    options.headless = true;
    options.seed = kSoakSeed;
    options.dataDir = m_dataDir;
    options.quitAnswer = quitAnswer;
    options.ads = ads;
    m_session = std::make_unique<GameSession>(options, m_out, m_err, build);
    engine::Log::setEchoToStderr(false);
    ASSERT_NE(m_session->dataFolder(), nullptr) << m_err.str();
}

void GameRun::startWithSavedText(const std::string& key, const std::string& text) {
    start();
    ASSERT_TRUE(stepSeconds(0.1f));
    nlohmann::json saved = savedSettings();
    // Only a key the first run saved can be replaced; an unreadable file fails here too, since a
    // discarded value contains nothing.
    ASSERT_TRUE(saved.contains(key)) << key;
    saved[key] = text;
    writeSettings(saved.dump());
    start();
}

void GameRun::writeSettings(const std::string& bytes) {
    m_session.reset();
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a following start() reads it.
    std::ofstream(m_dataDir / "settings.json", std::ios::binary) << bytes;
}

bool GameRun::frame() {
    // Checked before stepping as well as after, so a run that has quit is never stepped again.
    if (quit()) {
        return false;
    }
    world().step(kFrameTime);
    return !quit();
}

bool GameRun::quit() const {
    return m_session->world().application().quitRequested();
}

bool GameRun::stepSeconds(float seconds) {
    // The cast drops a part frame: at a frame time of 0.02, 0.05 seconds gives 2 frames.
    for (int i = 0; i < static_cast<int>(seconds / kFrameTime); ++i) {
        if (!frame()) {
            return false;
        }
    }
    return true;
}

bool GameRun::tap(std::string_view name) {
    const engine::GameObject* object = m_session->world().find(name);
    const auto* collider = object ? object->getComponent<engine::BoxCollider>() : nullptr;
    const std::optional<engine::Vec2> point = collider ? screenPointOf(*collider) : std::nullopt;
    if (!point) {
        return false;
    }
    m_session->world().pointer().setRaw(true, *point);
    const bool pressed = frame();
    // The press lasts exactly one frame; the release is set even if that frame quit the game, and
    // settling is then skipped.
    m_session->world().pointer().setRaw(false, *point);
    return pressed && stepSeconds(kSettleSeconds);
}

std::optional<engine::Vec2> GameRun::screenPointOf(const engine::BoxCollider& collider) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !collider.isActiveAndEnabled()) {
        return std::nullopt;
    }
    const engine::Vec3 point = camera->worldToScreenPoint(collider.worldCenter());
    const engine::Screen& screen = m_session->world().screen();
    // The far edges are outside: on a screen 800 wide, x = 799.5 counts and x = 800 does not.
    if (point.x < 0 || point.y < 0 || point.x >= screen.width() || point.y >= screen.height()) {
        return std::nullopt;
    }
    return engine::Vec2{point.x, point.y};
}

std::vector<std::string> GameRun::lines(engine::LogLevel level) const {
    std::vector<std::string> found;
    for (const engine::LogLine& line : engine::Log::captured()) {
        if (line.level == level) {
            found.emplace_back(line.text);
        }
    }
    return found;
}

nlohmann::json GameRun::savedSettings() const {
    std::ifstream in(m_dataDir / "settings.json");
    // With exceptions off, a missing or malformed file gives a discarded value instead of
    // throwing.
    return nlohmann::json::parse(in, nullptr, false);
}

const A_Scena* GameRun::screen() const {
    return C_Core::mc_scenaActive;
}

// A failed ASSERT leaves only this function, so a caller that must stop has to check for the
// failure itself.
void playTheFirstLevel(GameRun& run) {
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    ASSERT_NE(C_Core::mc_this, nullptr);
    const C_Core& core = *C_Core::mc_this;
    EXPECT_EQ(run.screen(), core.mc_menu);
    ASSERT_TRUE(run.tap(names::kButPlay));
    EXPECT_EQ(run.screen(), core.mc_level);
    ASSERT_TRUE(run.tap(names::levelTile(0)));
    EXPECT_EQ(run.screen(), core.mc_game);
    EXPECT_TRUE(run.stepSeconds(6.0f)) << "the race ended the run";
}

bool anyLineContains(const std::vector<std::string>& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != line.npos; });
}

} // namespace reliability
