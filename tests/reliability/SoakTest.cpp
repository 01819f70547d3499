// The whole game, headless over its real content. A long run of seeded random presses at
// random points and on the active buttons, with what must always hold checked after every
// frame: one top-level screen, the bot-car pool, bounded sequences and scene objects, no
// unexpected errors, and memory that stops growing after the first minute.
#include "GameRun.h"
#include "RandomPlayer.h"
#include "content/scene/SceneNames.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu_BaseFrame.h"
#include "game/garage/C_Menu_Frames.h"
#include "game/race/C_GameDropCar.h"
#include "game/race/C_GameDropCars.h"
#include "game/shell/A_Scena.h"
#include "game/shell/C_Core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes the program holds.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace reliability {

namespace names = content::names;

constexpr long kFramesPerMinute = 60L * 60L;
// Minutes of play in the test command: a full hour (CR_SOAK_MINUTES sets another length).
constexpr long kSoakMinutes = 60;
// How often the live heap is sampled after the first minute.
constexpr long kHeapSampleFrames = 10L * 60L;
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

// What must hold after every frame, with what was seen on the way.
class SoakChecks {
public:
    explicit SoakChecks(engine::World& world) : m_world(world) {}

    // Called once the game has started: the scene's size.
    void takeBaseline() { m_baseObjects = m_world.objectCount(); }
    size_t botCars() const { return m_botCars.size(); }

    void afterFrame() {
        takeBotCars();
        checkOneScreen();
        checkGarageFrames();
        if (!m_botCars.empty()) {
            checkBotCarPool();
        }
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
            EXPECT_TRUE(m_world.scene().isSequenceRunning(*frame, "Show") ||
                        m_world.scene().isSequenceRunning(*frame, "Hide"))
                << frame->gameObject().name() << " stays half-shown, its background tap ignored";
        }
    }

    // The first race readies the bot cars: from then on they are checked, and the scene
    // with them is the size that later frames must stay near.
    void takeBotCars() {
        if (!m_botCars.empty() || C_GameDropCars::ml_dropCarsAll.empty()) {
            return;
        }
        for (const auto& object : m_world.objects()) {
            if (auto* car = object->getComponent<C_GameDropCar>()) {
                m_botCars.push_back(car);
            }
        }
        m_baseObjects = m_world.objectCount();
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
        const size_t sequences = m_world.scene().runningSequenceCount();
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
    EXPECT_EQ(checks.botCars(), 0u); // made by the first race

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
    EXPECT_EQ(checks.botCars(), kBotCars);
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
    std::printf(
        "soak: at most %zu sequences and %zu objects (%zu once the first race made its cars); "
        "live heap %lld bytes after the first minute, at most %lld later\n",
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
        run.world().pointer().press(point);
        ASSERT_TRUE(run.frame());
        run.world().pointer().release(point);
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

} // namespace reliability
