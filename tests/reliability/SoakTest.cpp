// The whole game, headless over its real content. A long run of seeded random presses at
// random points and on the active buttons, with what must always hold checked after every
// frame: one top-level screen, the bot-car pool, bounded sequences and scene objects, no
// unexpected errors, and memory that stops growing after the first minute. And the game
// started on bad input of every kind (damaged settings and progress records, missing
// resources, host classes without the members the plug-in calls, ads answering late, a
// bad command line): each time a clear message, and the game keeps running. And what
// must stay private does: the files the game writes, the ad account's secrets, and URLs
// that reach the desktop's opener.
#include "app/Options.h"
#include "content/Content.h"
#include "content/scene/SceneNames.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ProcessStatics.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/storage/FileSettingsStore.h"
#include "game/garage/C_Menu_BaseFrame.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/levels/C_LevelItem.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Core.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdPolicy.h"
#include "platform/analytics/EventLogger.h"
#include "platform/analytics/JsonLinesSink.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/DesktopSupport.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostCallLog.h"
#include "platform/host/HostClass.h"
#include "platform/host/HostInstance.h"
#include "platform/host/HostPlayer.h"
#include "platform/host/QuitAnswer.h"
#include "platform/url/DesktopUrlOpener.h"
#include "platform/url/UrlCheck.h"
#include "platform/url/UrlOpener.h"
#include "plugin/PellixManager.h"
#include "plugin/PluginTemplates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes the program holds.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

namespace names = content::names;

constexpr long kFramesPerMinute = 60L * 60L;
// Minutes of play in the test command: a full hour (CR_SOAK_MINUTES sets another length).
constexpr long kSoakMinutes = 60;
// How often the live heap is sampled after the first minute.
constexpr long kHeapSampleFrames = 10L * 60L;
constexpr unsigned kSoakSeed = 20261222;
constexpr size_t kBotCars = 45;
// Generous ceilings: a leak of sequences or objects passes them within minutes.
constexpr size_t kMaxSequences = 400;
constexpr double kMaxObjectGrowth = 1.5;
// The plug-in reports the quit dialog's answer as an error line; the presses on the quit
// button bring it on purpose.
constexpr std::string_view kQuitAnswerLine = "pressed the button \"";
// Live heap may wander by this much once the first minute has run (an hour adds ~100 kB
// of records: dialogs answered, host calls).
constexpr long long kHeapSlackBytes = 1024LL * 1024;

long soakFrames() {
    const char* minutes = std::getenv("CR_SOAK_MINUTES");
    const long chosen = minutes ? std::strtol(minutes, nullptr, 10) : 0;
    return (chosen > 0 ? chosen : kSoakMinutes) * kFramesPerMinute;
}

long long heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long long>(mallinfo2().uordblks);
#endif
}

// A new folder of its own under /tmp, whatever else runs at the same time.
std::filesystem::path freshDataDir(const std::string& name) {
    std::string pattern = "/tmp/cr-" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot make a folder like " << pattern;
    }
    return pattern;
}

// Time for a press to act and a screen switch behind the fader to finish.
constexpr float kSettleSeconds = 2.5f;
constexpr float kFrameTime = 1.0f / 60.0f;

// The whole game as a headless process runs it, in a data folder of its own: a fresh
// process state, the settings file and the analytics log in the folder, the dialog
// answers and the ad network's policy, and the content. Driven frame by frame, with
// taps on the colliders of named objects.
class GameRun {
public:
    using Builder = std::function<void(engine::World&)>;

    explicit GameRun(const std::string& name) : m_dataDir(freshDataDir(name)) {}
    ~GameRun() {
        m_world.reset();
        std::filesystem::remove_all(m_dataDir);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const std::filesystem::path& dataDir() const { return m_dataDir; }
    // The quit dialog must not end a run unless a test asks for it.
    platform::host::QuitAnswer quitAnswer = platform::host::QuitAnswer::Continue;
    platform::ads::AdPolicy ads = platform::ads::parsePolicy("fill");

    void start(const Builder& build = content::build) {
        m_world.reset();
        engine::ProcessStatics::startFresh(kSoakSeed);
        engine::Log::setEchoToStderr(false);
        engine::WorldOptions options;
        options.store = std::make_unique<engine::FileSettingsStore>(m_dataDir);
        m_world = std::make_unique<engine::World>(std::move(options));
        platform::analytics::EventLogger::setSink(
            std::make_shared<platform::analytics::JsonLinesSink>(m_dataDir));
        platform::host::DesktopHost::headless()->setQuitAnswer(quitAnswer);
        platform::ads::AdNetwork::setPolicy(ads);
        build(*m_world);
    }
    // A first run that saves the defaults, then one saved value replaced as a player's
    // editor or a damaged disk would leave it, and a new start on that file.
    void startWithSavedText(const std::string& key, const std::string& text) {
        start();
        ASSERT_TRUE(stepSeconds(0.1f));
        nlohmann::json saved = savedSettings();
        ASSERT_TRUE(saved.contains(key)) << key;
        saved[key] = text;
        writeSettings(saved.dump());
        start();
    }
    // Ends a run under way first, as the file is replaced between two runs.
    void writeSettings(const std::string& bytes) {
        m_world.reset();
        std::ofstream(m_dataDir / "settings.json", std::ios::binary) << bytes;
    }

    engine::World& world() { return *m_world; }
    // One frame; false once the game has quit.
    bool frame() {
        if (quit()) {
            return false;
        }
        m_world->step(kFrameTime);
        return !quit();
    }
    bool quit() const { return m_world->application().quitRequested(); }
    // Steps for that game time; false when the game quit on the way.
    bool stepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameTime); ++i) {
            if (!frame()) {
                return false;
            }
        }
        return true;
    }
    // A tap on the centre of the named object's collider and the time for what it starts;
    // false when the object is not in view or the game quit.
    bool tap(std::string_view name) {
        const engine::GameObject* object = m_world->find(name);
        const auto* collider = object ? object->getComponent<engine::BoxCollider>() : nullptr;
        const std::optional<engine::Vec2> point =
            collider ? screenPointOf(*collider) : std::nullopt;
        if (!point) {
            return false;
        }
        m_world->pointer().setRaw(true, *point);
        const bool pressed = frame();
        m_world->pointer().setRaw(false, *point);
        return pressed && stepSeconds(kSettleSeconds);
    }
    // Where the centre of an active collider shows on the screen; empty when not in view.
    std::optional<engine::Vec2> screenPointOf(const engine::BoxCollider& collider) const {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera || !collider.isActiveAndEnabled()) {
            return std::nullopt;
        }
        const engine::Vec3 point = camera->worldToScreenPoint(collider.worldCenter());
        const engine::Screen& screen = m_world->screen();
        if (point.x < 0 || point.y < 0 || point.x >= screen.width() || point.y >= screen.height()) {
            return std::nullopt;
        }
        return engine::Vec2{point.x, point.y};
    }
    const A_Scena* screen() const { return C_Core::mc_scenaActive; }

    std::vector<std::string> lines(engine::LogLevel level) const {
        std::vector<std::string> found;
        for (const engine::LogLine& line : engine::Log::captured()) {
            if (line.level == level) {
                found.push_back(line.text);
            }
        }
        return found;
    }
    nlohmann::json savedSettings() const {
        std::ifstream in(m_dataDir / "settings.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

private:
    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::World> m_world;
};

// Seeded presses: mostly on the centre of an active button's collider, otherwise at a
// random point of the screen, held for a random number of frames with a random pause
// before the next one.
class RandomPlayer {
public:
    explicit RandomPlayer(GameRun& run) : m_run(run), m_world(run.world()), m_random(kSoakSeed) {}

    void beforeFrame() {
        if (m_framesLeft > 0) {
            --m_framesLeft;
            return;
        }
        engine::Pointer& pointer = m_world.pointer();
        if (m_down) {
            pointer.setRaw(false, m_point);
            m_down = false;
            m_framesLeft = pick(0, 30);
            return;
        }
        m_point = chooseTarget();
        pointer.setRaw(true, m_point);
        m_down = true;
        ++m_presses;
        // Mostly taps; now and then a long hold, as when steering in a race.
        m_framesLeft = pick(0, 9) == 0 ? pick(20, 240) : pick(0, 12);
    }

    long presses() const { return m_presses; }
    long buttonPresses() const { return m_buttonPresses; }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    engine::Vec2 chooseTarget() {
        if (pick(0, 9) < 7) {
            const std::vector<engine::Vec2> buttons = buttonCentres();
            if (!buttons.empty()) {
                ++m_buttonPresses;
                return buttons[static_cast<size_t>(pick(0, static_cast<int>(buttons.size()) - 1))];
            }
        }
        const engine::Screen& screen = m_world.screen();
        return {std::uniform_real_distribution<float>(0.0f, screen.width() - 1)(m_random),
                std::uniform_real_distribution<float>(0.0f, screen.height() - 1)(m_random)};
    }

    // The screen points of the centres of every active collider in view.
    std::vector<engine::Vec2> buttonCentres() const {
        std::vector<engine::Vec2> centres;
        for (const auto& object : m_world.objects()) {
            const auto* collider = object->getComponent<engine::BoxCollider>();
            if (const auto point = collider ? m_run.screenPointOf(*collider) : std::nullopt) {
                centres.push_back(*point);
            }
        }
        return centres;
    }

    GameRun& m_run;
    engine::World& m_world;
    std::mt19937 m_random;
    engine::Vec2 m_point{};
    bool m_down = false;
    int m_framesLeft = 0;
    long m_presses = 0;
    long m_buttonPresses = 0;
};

// What must hold after every frame, with what was seen on the way.
class SoakChecks {
public:
    explicit SoakChecks(engine::World& world) : m_world(world) {}

    // Called once the game has started: the bot cars and the scene's size.
    void takeBaseline() {
        for (const auto& object : m_world.objects()) {
            if (auto* car = object->getComponent<C_GameDropCar>()) {
                m_botCars.push_back(car);
            }
        }
        m_baseObjects = m_world.objectCount();
    }
    size_t botCars() const { return m_botCars.size(); }

    void afterFrame() {
        checkOneScreen();
        checkGarageFrames();
        checkBotCarPool();
        checkBounds();
        checkNewLogLines();
    }

    // Every few seconds: the live heap from the end of the first minute on, and a fresh
    // log capture, which would grow otherwise.
    void sample(long frame) {
        const long long heap = heapBytesInUse();
        if (frame == kFramesPerMinute) {
            m_heapAfterFirstMinute = heap;
        } else if (frame > kFramesPerMinute) {
            m_heapPeakLater = std::max(m_heapPeakLater, heap);
        }
        engine::Log::clearCapture();
        m_logSeen = 0;
    }

    long framesOn(const A_Scena* screen) const {
        const auto found = m_framesOn.find(screen);
        return found == m_framesOn.end() ? 0 : found->second;
    }
    size_t maxSequences() const { return m_maxSequences; }
    size_t maxObjects() const { return m_maxObjects; }
    size_t baseObjects() const { return m_baseObjects; }
    long long heapAfterFirstMinute() const { return m_heapAfterFirstMinute; }
    long long heapPeakLater() const { return m_heapPeakLater; }
    long racesStarted() const { return m_racesStarted; }
    long quitAnswers() const { return m_quitAnswers; }

private:
    void checkOneScreen() {
        const C_Core* core = C_Core::mc_this;
        ASSERT_NE(core, nullptr);
        const A_Scena* active = C_Core::mc_scenaActive;
        ASSERT_NE(active, nullptr);
        int activeCount = 0;
        for (const A_Scena* screen : {core->mc_menu, core->mc_level, core->mc_game}) {
            const bool on = screen->gameObject().activeSelf();
            activeCount += on;
            if (on) {
                EXPECT_EQ(screen, active) << "an active screen that is not the current one";
            }
        }
        EXPECT_EQ(activeCount, 1) << "top-level screens active";
        if (active == core->mc_game && m_lastScreen != active) {
            ++m_racesStarted;
        }
        m_lastScreen = active;
        ++m_framesOn[active];
    }

    // A garage frame that shows is opening, open or closing: never left half-way, where
    // the background tap that closes it is ignored.
    void checkGarageFrames() {
        const C_Menu_Frames* frames = C_Menu_Frames::mc_this;
        ASSERT_NE(frames, nullptr);
        for (const C_Menu_BaseFrame* frame : {frames->mc_frameCarBuy, frames->mc_frameTraining}) {
            if (!frame->gameObject().activeInHierarchy() ||
                frame->m_status == C_Enums::FrameStatus::open) {
                continue;
            }
            EXPECT_TRUE(m_world.isSequenceRunning(*frame, "Show") ||
                        m_world.isSequenceRunning(*frame, "Hide"))
                << frame->gameObject().name() << " stays half-shown, its background tap ignored";
        }
    }

    void checkBotCarPool() {
        const auto& pool = C_GameDropCars::ml_dropCarsAll;
        const auto& slots = C_GameDropCars::mm_dropCar;
        EXPECT_TRUE(slots[0] || !slots[1]) << "slot 1 is taken while slot 0 is empty";
        for (C_GameDropCar* car : m_botCars) {
            const auto inPool = std::count(pool.begin(), pool.end(), car);
            const auto inSlots = std::count(slots.begin(), slots.end(), car);
            const bool active = car->gameObject().activeSelf();
            const bool parked = inPool == 1 && inSlots == 0 && !active;
            const bool onRoad = inPool == 0 && inSlots == 1 && active;
            if (!parked && !onRoad) {
                ADD_FAILURE() << "bot car " << car->f_GetIndex() << ": " << inPool
                              << " times in the pool, " << inSlots << " in the slots, "
                              << (active ? "active" : "inactive");
                return;
            }
        }
        EXPECT_EQ(pool.size() + static_cast<size_t>(slots[0] != nullptr) +
                      static_cast<size_t>(slots[1] != nullptr),
                  kBotCars);
    }

    void checkBounds() {
        const size_t sequences = m_world.runningSequenceCount();
        const size_t objects = m_world.objectCount();
        m_maxSequences = std::max(m_maxSequences, sequences);
        m_maxObjects = std::max(m_maxObjects, objects);
        EXPECT_LE(sequences, kMaxSequences);
        EXPECT_LE(static_cast<double>(objects),
                  kMaxObjectGrowth * static_cast<double>(m_baseObjects));
    }

    void checkNewLogLines() {
        const auto& lines = engine::Log::captured();
        for (; m_logSeen < lines.size(); ++m_logSeen) {
            const engine::LogLine& line = lines[m_logSeen];
            if (line.level != engine::LogLevel::Error) {
                continue;
            }
            if (line.text.rfind(kQuitAnswerLine, 0) == 0) {
                ++m_quitAnswers;
            } else {
                ADD_FAILURE() << "unexpected error: " << line.text;
            }
        }
    }

    engine::World& m_world;
    std::vector<C_GameDropCar*> m_botCars;
    size_t m_baseObjects = 0;
    size_t m_maxSequences = 0;
    size_t m_maxObjects = 0;
    size_t m_logSeen = 0;
    std::map<const A_Scena*, long> m_framesOn;
    const A_Scena* m_lastScreen = nullptr;
    long m_racesStarted = 0;
    long m_quitAnswers = 0;
    long long m_heapAfterFirstMinute = 0;
    long long m_heapPeakLater = 0;
};

TEST(SoakTest, LongRandomPlayOverEveryScreenKeepsTheGameSound) {
    engine::Log::setEchoToStderr(false);
    const auto began = std::chrono::steady_clock::now();
    GameRun run("Soak");
    run.start();
    engine::World& world = run.world();
    RandomPlayer player(run);
    SoakChecks checks(world);
    ASSERT_TRUE(run.frame());
    checks.takeBaseline();
    ASSERT_EQ(checks.botCars(), kBotCars);

    const long soakLength = soakFrames();
    long frames = 1;
    for (; frames < soakLength; ++frames) {
        player.beforeFrame();
        ASSERT_TRUE(run.frame()) << "the game quit after " << frames << " frames";
        checks.afterFrame();
        if (frames % kHeapSampleFrames == 0) {
            checks.sample(frames);
        }
        ASSERT_FALSE(testing::Test::HasFailure()) << "at frame " << frames;
    }
    EXPECT_FALSE(world.application().quitRequested());
    const C_Core& core = *C_Core::mc_this;
    for (const A_Scena* screen : {core.mc_menu, core.mc_level, core.mc_game}) {
        EXPECT_GT(checks.framesOn(screen), 0) << screen->gameObject().name();
    }
    if (soakLength > kFramesPerMinute + kHeapSampleFrames) {
        EXPECT_LE(checks.heapPeakLater(), checks.heapAfterFirstMinute() + kHeapSlackBytes);
    }
    EXPECT_TRUE(world.store().flush());

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    RecordProperty("soak_frames", static_cast<int>(frames));
    RecordProperty("presses", static_cast<int>(player.presses()));
    std::printf("soak: %ld frames (%.1f min of game time) in %.1f s real time\n", frames,
                static_cast<double>(frames) / kFramesPerMinute, seconds);
    std::printf("soak: %ld presses (%ld on buttons); frames on garage / map / race: %ld / %ld / "
                "%ld; %ld races started; %ld quit dialogs answered\n",
                player.presses(), player.buttonPresses(), checks.framesOn(core.mc_menu),
                checks.framesOn(core.mc_level), checks.framesOn(core.mc_game),
                checks.racesStarted(), checks.quitAnswers());
    std::printf("soak: at most %zu sequences and %zu objects (%zu at start); live heap %lld "
                "bytes after the first minute, at most %lld later\n",
                checks.maxSequences(), checks.maxObjects(), checks.baseObjects(),
                checks.heapAfterFirstMinute(), checks.heapPeakLater());
}

// Presses while the fader darkens the view still reach the garage. A frame that starts to
// show would lose its animation when the garage is switched off and stay half-shown,
// closed to the background tap and covering every button; the garage closes its frames
// at once when it is left.
TEST(GarageFrameTest, AFrameOpenedDuringTheFadeCanBeClosedBackInTheGarage) {
    GameRun run("FrameDuringFade");
    run.start();
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    const auto pointOf = [&run](std::string_view name) {
        const engine::GameObject* object = run.world().find(name);
        return object ? run.screenPointOf(*object->getComponent<engine::BoxCollider>())
                      : std::nullopt;
    };
    const std::optional<engine::Vec2> play = pointOf(names::kButPlay);
    const std::optional<engine::Vec2> add = pointOf(names::kButAdd[0]);
    ASSERT_TRUE(play && add);
    for (const engine::Vec2 point : {*play, *add}) { // the second while the view darkens
        run.world().pointer().setRaw(true, point);
        ASSERT_TRUE(run.frame());
        run.world().pointer().setRaw(false, point);
        ASSERT_TRUE(run.stepSeconds(0.15f));
    }
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    ASSERT_EQ(run.screen(), C_Core::mc_this->mc_level);
    ASSERT_TRUE(run.tap(names::kLevelButBack));
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds)); // the garage's fresh car show ends
    run.tap(names::kFramesBackground);
    EXPECT_FALSE(C_Menu_Frames::mc_this->mc_frameTraining->gameObject().activeInHierarchy());
    EXPECT_TRUE(run.tap(names::kButPlay));
    EXPECT_EQ(run.screen(), C_Core::mc_this->mc_level) << "the garage is blocked";
}

// ---------------------------------------------------------------- bad input

// Cases of the tables below print as their names.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The way through every screen: the garage, the level map, a race of the first level.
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

struct BadSettingsFile {
    const char* name;
    std::string bytes;
    const char* warning; // what the log says about it
};

class BadSettingsFileTest : public testing::TestWithParam<BadSettingsFile> {};

TEST_P(BadSettingsFileTest, IsReportedAndTheGameStartsAndPlays) {
    GameRun run(GetParam().name);
    run.writeSettings(GetParam().bytes);
    run.start();
    playTheFirstLevel(run);
    EXPECT_TRUE(anyLineContains(run.lines(engine::LogLevel::Warning), GetParam().warning));
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
    const nlohmann::json saved = run.savedSettings();
    ASSERT_TRUE(saved.is_object()) << "the game saved no usable file";
    EXPECT_EQ(saved.value("ld", std::string()).substr(0, 2), "9,");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsFileTest,
    testing::Values(BadSettingsFile{"ZeroBytes", "", "moved aside"},
                    BadSettingsFile{"Blank", " \n\t ", "moved aside"},
                    BadSettingsFile{"Truncated", R"({"ca": 0, "red": 3, "ld": "9,0,0)",
                                    "moved aside"},
                    BadSettingsFile{"NotJson", "ca=0; red=3; ld=9,0,0", "moved aside"},
                    BadSettingsFile{"TextForAnInteger", R"({"ca": "first", "red": "many"})",
                                    "Settings key \"ca\" holds a text; read as integer 0"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string levelList(int entries, const std::string& first, const std::string& rest) {
    std::string text = first;
    for (int i = 1; i < entries; ++i) {
        text += "," + rest;
    }
    return text;
}

struct BadLevelData {
    const char* name;
    std::string text;
    const char* warning; // null: accepted as it is, short lists padded with locked levels
    int firstTile;       // how the map shows the first level
};

class BadLevelDataTest : public testing::TestWithParam<BadLevelData> {};

TEST_P(BadLevelDataTest, TheLevelMapShowsWhatItCanAndTheGameRuns) {
    const BadLevelData& bad = GetParam();
    GameRun run(bad.name);
    run.startWithSavedText("ld", bad.text);
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    ASSERT_TRUE(run.tap(names::kButPlay));
    ASSERT_EQ(run.screen(), C_Core::mc_this->mc_level);
    const engine::GameObject* tile = run.world().find(names::levelTile(0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getComponent<C_LevelItem>()->m_isLock, bad.firstTile);
    for (const std::string_view button : {names::kLevelButRigth, names::kLevelButLeft}) {
        run.tap(button); // the other pages, where they exist
    }
    ASSERT_TRUE(run.tap(names::kLevelButBack));
    EXPECT_EQ(run.screen(), C_Core::mc_this->mc_menu);
    if (bad.warning) {
        EXPECT_TRUE(anyLineContains(run.lines(engine::LogLevel::Warning), bad.warning));
    }
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadLevelDataTest,
    testing::Values(BadLevelData{"TooFew", "9,1", nullptr, C_LevelItem::kOpen},
                    BadLevelData{"Empty", "", nullptr, C_LevelItem::kLocked},
                    BadLevelData{"TooMany", levelList(75, "3", "9"), nullptr, 3},
                    BadLevelData{"NotNumbers", levelList(60, "9", "open"),
                                 "saved progress: \"open\" is not", C_LevelItem::kOpen},
                    BadLevelData{"NotANumberFirst", levelList(60, "x", "0"),
                                 "saved progress: \"x\" is not", C_LevelItem::kLocked}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCarRecord {
    const char* name;
    std::string key;
    std::string text;
    const char* warning; // null: short records are padded with 0 entries
};

class BadCarRecordTest : public testing::TestWithParam<BadCarRecord> {};

// The skills show in the garage and drive the race; the prices show when buying a car.
TEST_P(BadCarRecordTest, GarageAndRaceUseWhatTheyCanAndTheGameRuns) {
    const BadCarRecord& bad = GetParam();
    GameRun run(bad.name);
    run.startWithSavedText(bad.key, bad.text);
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    for (const std::string_view button :
         {names::kButRigth, names::kButBuyCar, names::kButBuyCarCristal}) {
        run.tap(button);
    }
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds)) << "buying ended the run";
    if (bad.warning) {
        EXPECT_TRUE(anyLineContains(run.lines(engine::LogLevel::Warning), bad.warning));
    }
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
}

TEST_P(BadCarRecordTest, TheRaceWithTheFirstCarRuns) {
    const BadCarRecord& bad = GetParam();
    GameRun run(std::string(bad.name) + "Race");
    run.startWithSavedText(bad.key, bad.text);
    playTheFirstLevel(run);
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadCarRecordTest,
    testing::Values(BadCarRecord{"SkillShort", "normal0", "80", nullptr},
                    BadCarRecord{"SkillEmpty", "up0", "", nullptr},
                    BadCarRecord{"SkillNotNumbers", "rot0", "fast,x,y", "is not"},
                    BadCarRecord{"SkillHuge", "down0", "1e39,99999999999,99999999999", "is not"},
                    BadCarRecord{"PriceShort", "clv1", "3,3", nullptr},
                    BadCarRecord{"PriceEmpty", "clv1", "", nullptr},
                    BadCarRecord{"PriceNotNumbers", "clv1", "a,b,c,d,e", "is not"}),
    [](const auto& info) { return std::string(info.param.name); });

struct MissingResources {
    const char* name;
    std::function<void(engine::Resources&)> registerSome;
};

bool namesAMissingResource(const std::string& line) {
    return line.rfind("missing ", 0) == 0 ||
           (line.rfind("no ", 0) == 0 && line.find(" template ") != std::string::npos);
}

// Without their template the level map's rising bubbles do not start, and say why.
constexpr std::string_view kBubblesStopped = "level map bubbles: no bubble template";

class MissingResourcesTest : public testing::TestWithParam<MissingResources> {};

TEST_P(MissingResourcesTest, AreLoggedAsMissingAndTheGamePlaysWithoutThem) {
    GameRun run(GetParam().name);
    const auto registerSome = GetParam().registerSome;
    run.start([registerSome](engine::World& world) {
        registerSome(world.resources());
        world.setSceneBuilder(content::buildScene);
        world.loadScene();
    });
    playTheFirstLevel(run);
    const std::vector<std::string> errors = run.lines(engine::LogLevel::Error);
    EXPECT_FALSE(errors.empty());
    for (const std::string& line : errors) {
        EXPECT_TRUE(namesAMissingResource(line) || line.rfind(kBubblesStopped, 0) == 0) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, MissingResourcesTest,
                         testing::Values(MissingResources{"None", [](engine::Resources&) {}},
                                         MissingResources{"OnlyThePlugins",
                                                          PluginTemplates::Register}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BrokenHostClass {
    const char* name;
    std::function<platform::host::HostClass()> replacement;
    platform::host::QuitAnswer answer;
    const char* error; // what the log says
};

class BrokenHostClassTest : public testing::TestWithParam<BrokenHostClass> {};

// The quit button is where the plug-in reaches the host side. When the host cannot ask
// or cannot say goodbye, the game quits without it, with the progress saved.
TEST_P(BrokenHostClassTest, TheQuitButtonLogsTheFailureAndQuitsCleanly) {
    const BrokenHostClass& broken = GetParam();
    GameRun run(broken.name);
    run.quitAnswer = broken.answer;
    const auto replacement = broken.replacement;
    run.start([replacement](engine::World& world) {
        platform::host::HostBridge::registerClass(replacement());
        content::build(world);
    });
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    EXPECT_FALSE(run.tap(names::kButQuit)) << "the game goes on";
    EXPECT_TRUE(run.quit());
    EXPECT_TRUE(anyLineContains(run.lines(engine::LogLevel::Error), broken.error));
    EXPECT_TRUE(run.world().store().flush());
    EXPECT_TRUE(run.savedSettings().is_object());
}

platform::host::HostClass withoutMembers(const char* className) {
    return platform::host::HostClass(className);
}

platform::host::HostClass withoutMethods(const char* className) {
    return platform::host::HostClass(className).constructor(
        [className](const platform::host::HostArgs&) {
            return std::make_shared<platform::host::HostInstance>(className);
        });
}

using platform::host::DesktopSupport;
using platform::host::HostPlayer;
using platform::host::QuitAnswer;

INSTANTIATE_TEST_SUITE_P(
    HostSide, BrokenHostClassTest,
    testing::Values(BrokenHostClass{"SupportWithoutTheQuitDialog",
                                    [] { return withoutMethods(DesktopSupport::kClassName); },
                                    QuitAnswer::Continue, "AppTryQuitShow"},
                    BrokenHostClass{"QuitCannotBeMade",
                                    [] { return withoutMembers(DesktopSupport::kQuitClassName); },
                                    QuitAnswer::Exit, "cannot be created"}),
    [](const auto& info) { return std::string(info.param.name); });

class BrokenHostAtStartTest : public testing::TestWithParam<BrokenHostClass> {};

// The ad-only manager reaches the host side's support object as the game starts.
TEST_P(BrokenHostAtStartTest, IsLoggedAndTheGamePlays) {
    GameRun run(GetParam().name);
    const auto replacement = GetParam().replacement;
    run.start([replacement](engine::World& world) {
        platform::host::HostBridge::registerClass(replacement());
        content::build(world);
    });
    playTheFirstLevel(run);
    EXPECT_TRUE(anyLineContains(run.lines(engine::LogLevel::Error), GetParam().error));
}

// The ad-only manager's start-up catches a broken host side instead of letting the error
// end the frame loop.
INSTANTIATE_TEST_SUITE_P(
    HostSide, BrokenHostAtStartTest,
    testing::Values(BrokenHostClass{"SupportCannotBeMade",
                                    [] { return withoutMembers(DesktopSupport::kClassName); },
                                    QuitAnswer::Continue, "cannot be created"},
                    BrokenHostClass{"PlayerWithoutActivity",
                                    [] { return withoutMembers(HostPlayer::kClassName); },
                                    QuitAnswer::Continue, HostPlayer::kCurrentActivity}),
    [](const auto& info) { return std::string(info.param.name); });

struct LateAds {
    const char* name;
    const char* policy;
};

class LateAdsTest : public testing::TestWithParam<LateAds> {};

// Interstitials load half a minute into the game and are shown at every screen change;
// switching screens quickly destroys and replaces ads whose answers are still on the
// way, which then arrive for units that are gone.
TEST_P(LateAdsTest, AnswersForReplacedAdsAreDroppedAndTheGameRuns) {
    const LateAds& late = GetParam();
    GameRun run(late.name);
    run.ads = platform::ads::parsePolicy(late.policy);
    run.start();
    ASSERT_TRUE(run.stepSeconds(40.0f));
    const C_Core& core = *C_Core::mc_this;
    int switches = 0;
    for (int round = 0; round < 12; ++round) {
        if (run.tap(run.screen() == core.mc_menu ? names::kButPlay : names::kLevelButBack)) {
            ++switches;
        }
        ASSERT_TRUE(run.stepSeconds(0.4f * static_cast<float>(round % 4)));
    }
    EXPECT_GE(switches, 6);
    ASSERT_TRUE(run.stepSeconds(30.0f));
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Policies, LateAdsTest,
                         testing::Values(LateAds{"FillLate", "fill:latency=1.5"},
                                         LateAds{"NoFillLate", "nofill:latency=0.9"},
                                         LateAds{"NetworkErrorLate", "network:latency=2.5"},
                                         LateAds{"RefreshingBanners",
                                                 "fill:latency=0.5:refresh=1:onrefresh=nofill"},
                                         LateAds{"StayingOpen", "fill:latency=0.3:close=never"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- security

// Sets the process's file creation mask for one test and restores it afterwards.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(umask(mask)) {}
    ~ScopedUmask() { umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

std::filesystem::perms permissionsOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

// Plays for a while: a race, the garage's buttons, presses everywhere.
void playAWhile(GameRun& run) {
    playTheFirstLevel(run);
    RandomPlayer player(run);
    for (int i = 0; i < 60 * 60 && run.frame(); ++i) {
        player.beforeFrame();
    }
}

TEST(SecurityTest, EveryFileTheGameWritesIsPrivateWhateverTheUmask) {
    const ScopedUmask permissive(0);
    GameRun run("PrivateFiles");
    run.writeSettings("not json"); // moved aside, then saved anew
    run.start();
    playAWhile(run);
    ASSERT_TRUE(run.world().store().flush());
    EXPECT_EQ(permissionsOf(run.dataDir()), std::filesystem::perms::owner_all);
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(run.dataDir())) {
        const std::string name = entry.path().filename().string();
        files.insert(name);
        if (name.find(".corrupt-") == std::string::npos) { // the player's file, as it was
            EXPECT_EQ(permissionsOf(entry.path()),
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << name;
        }
    }
    EXPECT_EQ(files.count("settings.json"), 1u);
    EXPECT_EQ(files.count(platform::analytics::JsonLinesSink::kFileName), 1u);
}

// Test values of the plug-in's account id and token; the game ships without them.
constexpr std::string_view kAccountId = "acct-7f3e9c2d41";
constexpr std::string_view kToken = "tok-5b8a0e6f1c9d2a74";

void buildWithSecrets(engine::World& world) {
    content::registerResources(world.resources());
    const engine::Template original =
        *world.resources().findTemplate(PellixManager::kManagerTemplate);
    world.resources().addTemplate(PellixManager::kManagerTemplate,
                                  [original](engine::World& w) -> engine::GameObject& {
                                      engine::GameObject& object = original(w);
                                      auto* manager = object.getComponent<PellixManager>();
                                      manager->m_pellixAdsAccountId = kAccountId;
                                      manager->m_pellixAdsToken = kToken;
                                      return object;
                                  });
    world.setSceneBuilder(content::buildScene);
    world.loadScene();
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SecurityTest, TheAdAccountAndTokenAppearInNoLogAnalyticsOrSavedFile) {
    GameRun run("Secrets");
    run.start(buildWithSecrets);
    playAWhile(run);
    // The full platform path is the one that hands them to the host side.
    ASSERT_NE(PellixManager::getInstance(), nullptr);
    PellixManager::getInstance()->Init([](int) {});
    ASSERT_TRUE(run.stepSeconds(5.0f));
    EXPECT_FALSE(platform::host::HostCallLog::calls().empty()) << "the host side was not reached";
    ASSERT_TRUE(run.world().store().flush());

    std::vector<std::string> texts;
    for (const engine::LogLine& line : engine::Log::captured()) {
        texts.push_back(line.text);
    }
    for (const auto& entry : std::filesystem::directory_iterator(run.dataDir())) {
        texts.push_back(fileText(entry.path()));
    }
    EXPECT_GT(texts.size(), 2u);
    for (const std::string& text : texts) {
        for (const std::string_view secret : {kAccountId, kToken}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in: " << text;
        }
    }
}

TEST(SecurityTest, TheGarageLinksReachTheDesktopOpenerAsOneArgument) {
    GameRun run("Links");
    run.start();
    std::vector<std::vector<std::string>> spawned;
    platform::url::UrlOpener::install(std::make_unique<platform::url::DesktopUrlOpener>(
        [&spawned](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        }));
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    EXPECT_TRUE(run.tap(names::kButRate));
    EXPECT_TRUE(run.tap(names::kButSite));
    ASSERT_EQ(spawned.size(), 2u);
    for (const std::vector<std::string>& argv : spawned) {
        ASSERT_EQ(argv.size(), 2u);
        EXPECT_EQ(argv[0], platform::url::DesktopUrlOpener::kOpenerProgram);
        EXPECT_TRUE(platform::url::UrlCheck::allowed(argv[1])) << argv[1];
    }
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
}

// ---------------------------------------------------------------- command line

TEST(BadCommandLineTest, EndsWithAMessageAndAFailureCode) {
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--frames"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--seed", "abc"}, "--seed"},
        {{"--races", "0"}, "--races"},
        {{"--data-dir"}, "--data-dir"},
        {{"--ads", ""}, "--ads"},
        {{"--ads", "fill;rm -rf ~"}, "--ads"},
        {{"--quit-answer", "EXIT\n"}, "--quit-answer"},
        {{"--headless", "extra"}, "extra"},
        {{"-x"}, "-x"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"crystalroad"};
        for (const std::string& arg : c.args) {
            argv.push_back(arg.c_str());
        }
        std::ostringstream out, err;
        const auto result = Options::parse(static_cast<int>(argv.size()), argv.data(), out, err);
        const std::string shown = c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : "");
        ASSERT_TRUE(std::holds_alternative<int>(result)) << shown;
        EXPECT_NE(std::get<int>(result), 0) << shown;
        EXPECT_NE(err.str().find(c.named), std::string::npos) << shown << ": " << err.str();
        EXPECT_TRUE(out.str().empty()) << shown << ": " << out.str();
    }
}

} // namespace
