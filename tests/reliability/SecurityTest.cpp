// What must stay private does: the files the game writes, the ad account's secrets, and
// URLs that reach the desktop's opener.
#include "GameRun.h"
#include "RandomPlayer.h"
#include "content/Content.h"
#include "content/scene/SceneNames.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "platform/analytics/JsonLinesSink.h"
#include "platform/host/HostCallLog.h"
#include "platform/url/DesktopUrlOpener.h"
#include "platform/url/UrlCheck.h"
#include "platform/url/UrlOpener.h"
#include "plugin/PellixManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

namespace names = content::names;

// Sets the process's file creation mask for one test and restores it afterwards.
class ScopedUmask {
public:
    // umask returns the mask it replaces, so one call both sets the new one and saves the old. The
    // mask belongs to the whole process, hence the restore in the destructor.
    explicit ScopedUmask(mode_t mask) : m_old(umask(mask)) {}
    ~ScopedUmask() { umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

std::filesystem::perms permissionsOf(const std::filesystem::path& path) {
    // The kept bits include set-id and sticky as well as read, write and execute, so the
    // comparisons below demand the exact mode.
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

// Plays for a while: a race, the garage's buttons, presses everywhere.
void playAWhile(GameRun& run) {
    playTheFirstLevel(run);
    RandomPlayer player(run);
    // At most 3600 frames, fewer if the game quits. The player acts after each frame, so its input
    // is seen by the next one.
    for (int i = 0; i < 60 * 60 && run.frame(); ++i) {
        player.beforeFrame();
    }
}

TEST(SecurityTest, EveryFileTheGameWritesIsPrivateWhateverTheUmask) {
    // A mask of 0 takes no bits away, so a file created with mode 0666 would really end up as 0666
    // and fail below. It is declared before the run so that it outlasts it.
    const ScopedUmask permissive(0);
    GameRun run("PrivateFiles");
    run.writeSettings("not json"); // moved aside, then saved anew
    run.start();
    playAWhile(run);
    ASSERT_TRUE(run.world().store().flush());
    // mkdtemp made the folder with mode 0700, and the run must leave it that way.
    EXPECT_EQ(permissionsOf(run.dataDir()), std::filesystem::perms::owner_all);
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(run.dataDir())) {
        const std::string name = entry.path().filename().string();
        files.insert(name);
        // The test wrote this file itself under the open mask, so its mode says nothing about the
        // game's own files.
        if (name.find(".corrupt-") == std::string::npos) { // the player's file, as it was
            EXPECT_EQ(permissionsOf(entry.path()),
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << name;
        }
    }
    // The loop would pass if these files were absent, so their presence is checked separately.
    EXPECT_EQ(files.count("settings.json"), 1u);
    EXPECT_EQ(files.count(platform::analytics::JsonLinesSink::kFileName), 1u);
}

// Test values of the plug-in's account id and token; the game ships without them.
constexpr std::string_view kAccountId = "acct-7f3e9c2d41";
constexpr std::string_view kToken = "tok-5b8a0e6f1c9d2a74";

// Content builder for start() that puts the test account into the manager. It wraps the registered
// template, and does so before the scene loads, so that objects the scene makes from the template
// already carry the values.
void buildWithSecrets(engine::World& world) {
    content::registerResources(world.resources());
    // Held by value, because the wrapper is registered under the same name: the lambda needs its
    // own copy of the old template, which also has to outlive this function.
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
    // Stream buffer iterators keep whitespace and take the bytes as they are; a file that cannot
    // be opened gives an empty string.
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
    // Without this check the search below could pass just because the values were never used.
    EXPECT_FALSE(platform::host::HostCallLog::calls().empty()) << "the host side was not reached";
    // Saves pending changes now, so that the settings file searched below is current.
    ASSERT_TRUE(run.world().store().flush());

    std::vector<std::string> texts;
    for (const engine::LogLine& line : engine::Log::captured()) {
        texts.emplace_back(line.text);
    }
    for (const auto& entry : std::filesystem::directory_iterator(run.dataDir())) {
        texts.push_back(fileText(entry.path()));
    }
    // Guards against a search over almost nothing, which would find no secret whatever the game
    // did.
    EXPECT_GT(texts.size(), 2u);
    for (const std::string& text : texts) {
        // Each text is searched for both values, so a failure names the one that got out and the
        // text it is in.
        for (const std::string_view secret : {kAccountId, kToken}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in: " << text;
        }
    }
}

TEST(SecurityTest, TheGarageLinksReachTheDesktopOpenerAsOneArgument) {
    GameRun run("Links");
    run.start();
    std::vector<std::vector<std::string>> spawned;
    // The opener is given a function that records the arguments and starts no program; returning
    // true reports a successful launch.
    platform::url::UrlOpener::install(std::make_unique<platform::url::DesktopUrlOpener>(
        [&spawned](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        }));
    ASSERT_TRUE(run.stepSeconds(kSettleSeconds));
    EXPECT_TRUE(run.tap(names::kButRate));
    EXPECT_TRUE(run.tap(names::kButSite));
    // Both taps must have led to exactly one launch each in total two, before the arguments are
    // looked at.
    ASSERT_EQ(spawned.size(), 2u);
    for (const std::vector<std::string>& argv : spawned) {
        // Two entries, the program and the URL: a link split at a space would show up as a third.
        ASSERT_EQ(argv.size(), 2u);
        EXPECT_EQ(argv[0], platform::url::DesktopUrlOpener::kOpenerProgram);
        EXPECT_TRUE(platform::url::UrlCheck::allowed(argv[1])) << argv[1];
    }
    EXPECT_EQ(run.lines(engine::LogLevel::Error), std::vector<std::string>{});
}

} // namespace reliability
