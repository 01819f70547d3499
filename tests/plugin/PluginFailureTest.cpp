// Failures of the advertising SDK and of the host's support library: each is logged, the
// game goes on, the pools' static instances never outlive their pools, and a banner unit
// the SDK refuses is retried like a failed load.
#include "plugin/PellixManager.h"
#include "plugin/PluginTemplates.h"
#include "plugin/adsonly/Platforms.h"
#include "plugin/adsonly/PxBannerView.h"
#include "plugin/adsonly/PxBanners.h"
#include "plugin/adsonly/PxInters.h"
#include "plugin/adsonly/PxRewards.h"
#include "plugin/adsonly/SupportAndroid.h"
#include "tests/plugin/PxPoolTestSupport.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/host/HostBridge.h"
#include "platform/host/HostInstance.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace pool_test;
using engine::Log;
using engine::LogLevel;
using PellixSDKOnlyAdmob::PxBanners;
using PellixSDKOnlyAdmob::PxInters;
using PellixSDKOnlyAdmob::PxRewards;
using PellixSDKOnlyAdmob::Android::SupportAndroid;
using platform::ads::SdkCall;
using platform::host::HostArgs;
using platform::host::HostBridge;
using platform::host::HostClass;
using platform::host::HostValue;

namespace {

constexpr PoolConfig kAllPools{.banners = true, .inters = true, .reward = true};

// The support library is not installed: its class cannot be made.
void RemoveSupportLibrary() {
    // Registered under the support library's name but without a constructor. It has to happen
    // before the plug-in starts, because the support object is made once and then kept.
    HostBridge::registerClass(HostClass(SupportAndroid::kSupportClass));
}

// A support library that can be made but answers none of its methods.
void InstallMuteSupportLibrary() {
    // The instance gets a name and no methods, so making it succeeds and the calls on it fail.
    // That separates a failing call from a failing creation.
    HostBridge::registerClass(
        HostClass(SupportAndroid::kSupportClass).constructor([](const platform::host::HostArgs&) {
            return std::make_shared<platform::host::HostInstance>(SupportAndroid::kSupportClass);
        }));
}

// A host library written in another language may throw anything, not only standard
// exceptions: its support object raises `_raise` from every method (or from its
// constructor already).
class ThrowingSupportLibrary : public platform::host::HostInstance {
public:
    // The four names are the host methods that the tests below reach, so each of those calls ends
    // in _raise.
    explicit ThrowingSupportLibrary(const std::function<void()>& _raise)
        : HostInstance(SupportAndroid::kSupportClass) {
        for (const char* method :
             {"GetBannerHeight", "ToastShow", "PopupsShow", "AppTryQuitShow"}) {
            // The function is captured by value, because the methods are called long after the
            // constructor's argument may have gone.
            addMethod(method, [_raise](const HostArgs&) -> HostValue {
                _raise();
                // Reached only if _raise returns; the lambda has to give a HostValue on that path.
                return {};
            });
        }
    }
};

void InstallThrowingSupportLibrary(const std::function<void()>& _raise, bool _inConstructor) {
    // The host runs this constructor later, when the plug-in starts, so both parameters are copied
    // into it. References to them would no longer be valid by then.
    HostBridge::registerClass(
        HostClass(SupportAndroid::kSupportClass).constructor([=](const HostArgs&) {
            // Raising here means that no support object ever exists; otherwise it is made and
            // fails at its first method call.
            if (_inConstructor) {
                _raise();
            }
            return std::make_shared<ThrowingSupportLibrary>(_raise);
        }));
}

bool BannerOnScreen() {
    return !AdNetwork::visibleBanners().empty();
}

class PluginFailureTest : public PoolTest {};

TEST_F(PluginFailureTest, AnSdkThatCannotStartLeavesTheGameWithoutAds) {
    // Has to be armed before Start, which is where the SDK is initialised.
    AdNetwork::failNextCall(SdkCall::Initialize);
    // A pointer, because the assignment happens inside the macro's statement and the manager is
    // needed after it.
    AdsOnly* manager = nullptr;
    ASSERT_NO_THROW(manager = &Start(kAllPools));
    EXPECT_TRUE(Log::contains("ads SDK initialisation failed", LogLevel::Error));
    EXPECT_FALSE(platform::ads::AdsSdk::initialized());
    EXPECT_EQ(manager->mc_banners, nullptr);
    // The static pointers must be null along with the manager's own: code that goes through them
    // would otherwise reach a pool that was never completed or is already gone.
    EXPECT_EQ(PxBanners::mc_this, nullptr);
    EXPECT_EQ(PxInters::mc_this, nullptr);
    EXPECT_EQ(PxRewards::mc_this, nullptr);

    std::vector<bool> rewards;
    EXPECT_NO_THROW(manager->BannerShow());
    EXPECT_NO_THROW(manager->InterstitialShow());
    // Without a rewarded pool the caller is told false once, so a game waiting for the result can
    // carry on.
    manager->RewardShow(
        false, [&](bool _ok, const std::string&, const std::string&) { rewards.push_back(_ok); },
        "k", "v");
    // Longer than the banner retry, which waits 21 seconds at most, and the interstitial retry
    // with at most 34. The empty list of loads then shows that neither had been planned.
    StepSeconds(60.0f);
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(manager->GetBannerHeight(), 0.0f);
    EXPECT_TRUE(AdNetwork::loads().empty());
}

TEST_F(PluginFailureTest, AnSdkThatCannotStartDoesNotStopThePluginsCreation) {
    // Goes through the singleton's creation instead of Start, so the SDK's failure happens while
    // the plug-in's objects are being made from their templates.
    PluginTemplates::Register(World().resources());
    AdNetwork::failNextCall(SdkCall::Initialize);
    bool firstReadAnsweredNull = false;
    // The comparison is made first and its result stored. Null is the normal answer of the
    // creating read, so the failure must not change it.
    EXPECT_NO_THROW(firstReadAnsweredNull = PellixManager::getInstance() == nullptr);
    EXPECT_TRUE(firstReadAnsweredNull);
    EXPECT_NE(PellixManager::getInstance(), nullptr);
    // The ads manager stays registered even though the SDK did not start, so the game can go on
    // calling it.
    EXPECT_NE(AdsOnly::getInstance(), nullptr);
    EXPECT_TRUE(Log::contains("Create _PellixSDKOnlyAdmob ...", LogLevel::Warning));
}

// In landscape the banner pool asks the host for the banner height while it is built.
TEST_F(PluginFailureTest, ABannerHeightTheHostCannotTellIsLoggedAndTheBannersGoOn) {
    // Set before Start, since the pool asks for the height while it is being built.
    World().screen().setOrientation(engine::ScreenOrientation::LandscapeLeft);
    InstallMuteSupportLibrary();
    AdsOnly* manager = nullptr;
    ASSERT_NO_THROW(manager = &Start(kAllPools));
    EXPECT_TRUE(Log::contains("host banner height failed", LogLevel::Error));
    ASSERT_NE(manager->mc_banners, nullptr);
    // Each static pointer must name the very pool its manager owns, which shows that the failed
    // height call did not break off the construction halfway.
    EXPECT_EQ(PxBanners::mc_this, manager->mc_banners.get());
    EXPECT_EQ(PxInters::mc_this, manager->mc_inters.get());
    EXPECT_EQ(PxRewards::mc_this, manager->mc_rewards.get());
    // Without a height from the host the pool settles on the Smart size.
    EXPECT_EQ(manager->mc_banners->m_adSize, platform::ads::BannerSize::Smart);

    Step(); // the high banner loads and hands the pool its height
    EXPECT_TRUE(BannerOnScreen());
    EXPECT_GT(manager->GetBannerHeight(), 0.0f);
}

TEST_F(PluginFailureTest, WithoutTheSupportLibraryToastsPopupsAndQuitAreLogged) {
    RemoveSupportLibrary();
    AdsOnly* manager = nullptr;
    ASSERT_NO_THROW(manager = &Start(kAllPools));
    EXPECT_TRUE(Log::contains("host support library failed", LogLevel::Error));
    Step();
    EXPECT_TRUE(BannerOnScreen()); // the ads do not need the support library

    // Drops the error logged during the start, so that the count below covers these calls alone:
    // one toast and three pop-ups make 4.
    Log::clearCapture();
    std::vector<int> answers;
    auto record = [&](const std::string&, int _butClick) { answers.push_back(_butClick); };
    EXPECT_NO_THROW(manager->ToastShow(0, "toast"));
    EXPECT_NO_THROW(manager->PopupsShow(record, "p", "title", "mess", "ok"));
    EXPECT_NO_THROW(manager->PopupsShow(record, "p", "title", "mess", "ok", "no"));
    EXPECT_NO_THROW(manager->PopupsShow(record, "p", "title", "mess", "ok", "no", "later"));
    EXPECT_TRUE(Log::contains("toast failed", LogLevel::Error));
    EXPECT_EQ(Log::count(LogLevel::Error), 4u);
    Step(2);
    // A pop-up that could not be shown has no answer, so its callback must not run even after
    // further frames.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(PellixSDKOnlyAdmob::Platforms::GetBannerHeight(),
              PellixSDKOnlyAdmob::Platforms::kDefaultBannerHeight);

    EXPECT_NO_THROW(manager->AppTryQuit()); // no dialog to ask: the game quits at once
    // Checked without a step, because there is no dialog whose answer would have to be waited for.
    EXPECT_TRUE(World().application().quitRequested());
}

// Not derived from std::exception, so a handler for standard exceptions does not match it. Only a
// catch-all keeps it from leaving the plug-in.
struct PlainFault {
    int code = 0;
};

struct Thrown {
    const char* name;
    std::function<void()> raise;
};

// One built-in type and one class type, to show that the handling does not depend on what kind of
// value is thrown.
const Thrown kThrown[] = {
    {"Int", [] { throw 7; }},
    {"PlainStruct", [] { throw PlainFault{3}; }},
};

// One way into the support library, with the start of the log message it must leave behind when
// the library throws.
struct SupportCall {
    const char* name;
    bool landscape;     // the banner pool asks the host for the banner height while it is built
    bool inConstructor; // the support object cannot even be made
    std::function<void(AdsOnly&)> call; // after the start; empty: the start is the call
    const char* logged;
};

// The pop-up calls need a callback, but none of these cases looks at the answer.
const std::function<void(const std::string&, int)> kIgnoreAnswer = [](const std::string&, int) {};

// The first two rows fail during the start itself and therefore have an empty call. The others
// start normally and fail in the call made afterwards.
const SupportCall kSupportCalls[] = {
    {"StartInLandscape", true, false, {}, "host banner height failed"},
    {"StartWithoutSupportObject", false, true, {}, "host support library failed"},
    {"ToastShow", false, false, [](AdsOnly& _m) { _m.ToastShow(0, "toast"); }, "toast failed"},
    {"PopupsShowOneButton", false, false,
     [](AdsOnly& _m) { _m.PopupsShow(kIgnoreAnswer, "p", "title", "mess", "ok"); },
     "pop-up failed"},
    {"PopupsShowTwoButtons", false, false,
     [](AdsOnly& _m) { _m.PopupsShow(kIgnoreAnswer, "p", "title", "mess", "ok", "no"); },
     "pop-up failed"},
    {"PopupsShowThreeButtons", false, false,
     [](AdsOnly& _m) { _m.PopupsShow(kIgnoreAnswer, "p", "title", "mess", "ok", "no", "later"); },
     "pop-up failed"},
    {"GetBannerHeight", false, false,
     [](AdsOnly&) {
         // Checked inside the call, because the test body sees no return value from it. A failed
         // height must give the default instead of an error.
         EXPECT_EQ(PellixSDKOnlyAdmob::Platforms::GetBannerHeight(),
                   PellixSDKOnlyAdmob::Platforms::kDefaultBannerHeight);
     },
     "host banner height failed"},
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const Thrown& _thrown, std::ostream* _out) {
    *_out << _thrown.name;
}

void PrintTo(const SupportCall& _call, std::ostream* _out) {
    *_out << _call.name;
}

class NonStandardHostErrorTest
    : public PoolTest,
      public testing::WithParamInterface<std::tuple<SupportCall, Thrown>> {};

// Runs for every pairing of a call with a thrown value: 7 calls and 2 values give 14 tests.
TEST_P(NonStandardHostErrorTest, IsLoggedAndTheGameGoesOn) {
    const auto& [call, thrown] = GetParam();
    if (call.landscape) {
        World().screen().setOrientation(engine::ScreenOrientation::LandscapeLeft);
    }
    // In place before the start, because the support object is made then and kept for the later
    // calls.
    InstallThrowingSupportLibrary(thrown.raise, call.inConstructor);
    AdsOnly* manager = nullptr;
    ASSERT_NO_THROW(manager = &Start(kAllPools));
    // An empty function must not be called. For those rows the capture is kept too, since the
    // message they expect was written during the start.
    if (call.call) {
        Log::clearCapture();
        EXPECT_NO_THROW(call.call(*manager));
    }
    // The logged text is the prefix of the row plus a fixed ending, for example "toast failed: an
    // error that is not a standard exception".
    EXPECT_TRUE(Log::contains(
        std::string(call.logged) + ": an error that is not a standard exception", LogLevel::Error));
    ASSERT_NE(manager->mc_banners, nullptr); // the ads go on without the support library
    Step();
    EXPECT_TRUE(BannerOnScreen());
}

INSTANTIATE_TEST_SUITE_P(Calls, NonStandardHostErrorTest,
                         testing::Combine(testing::ValuesIn(kSupportCalls),
                                          testing::ValuesIn(kThrown)),
                         [](const testing::TestParamInfo<std::tuple<SupportCall, Thrown>>& _info) {
                             // Joins the two names, for example to "ToastShowInt". Test names must
                             // be unique and made of letters, digits or underscores.
                             return std::string(std::get<0>(_info.param).name) +
                                    std::get<1>(_info.param).name;
                         });

// Create: the SDK refuses to make the banner view; Load: it makes it but refuses to load.
class RefusedBannerCallTest : public PoolTest, public testing::WithParamInterface<SdkCall> {};

TEST_P(RefusedBannerCallTest, ARefusedHighPriceFallsBackToTheNextPriceAtOnce) {
    // The pool tries its most expensive banner first, so the one refusal hits index 2.
    AdNetwork::failNextCall(GetParam(), 1);
    AdsOnly& manager = Start({.banners = true});
    PxBanners& pool = *manager.mc_banners;
    // Already marked as failed before any frame has run: the refusal is handled inside the start
    // and not by a later callback.
    EXPECT_EQ(pool.mm_bannersView[2]->me_adUnitLoadStatus, PxBanners::AdUnitLoadStatus::failed);
    EXPECT_TRUE(Log::contains("banner load failed", LogLevel::Error));
    Step();
    // Index 1 is the next price down. It is active after a single step, so no retry wait lies
    // between the two attempts.
    EXPECT_EQ(pool.mc_bannerActive, pool.mm_bannersView[1].get());
    EXPECT_TRUE(BannerOnScreen());
}

TEST_P(RefusedBannerCallTest, AWaterfallOfRefusalsIsRetriedUntilABannerShows) {
    AdNetwork::failNextCall(GetParam(), 6); // every unit, twice
    AdsOnly& manager = Start({.banners = true});
    PxBanners& pool = *manager.mc_banners;
    EXPECT_EQ(pool.mc_bannerActive, nullptr);
    // With every price refused there is nothing left to fall back to, so a timed retry must be
    // waiting.
    EXPECT_TRUE(manager.isSequenceRunning("IEBannersLoad"));

    // Slightly more than 21 seconds, the longest wait the retry can draw, so the first retry has
    // run by then.
    StepSeconds(21.1f); // the first retry is refused again and plans the next one
    EXPECT_FALSE(BannerOnScreen());
    EXPECT_TRUE(manager.isSequenceRunning("IEBannersLoad"));

    StepSeconds(21.1f);
    // By now the six refusals are used up. The retry begins again at the highest price, index 2,
    // instead of going on from the lowest.
    EXPECT_EQ(pool.mc_bannerActive, pool.mm_bannersView[2].get());
    EXPECT_TRUE(BannerOnScreen());
    // A banner that loaded must not leave a further retry planned.
    EXPECT_FALSE(manager.isSequenceRunning("IEBannersLoad"));
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusedBannerCallTest,
                         testing::Values(SdkCall::CreateBanner, SdkCall::Load),
                         [](const testing::TestParamInfo<SdkCall>& _info) {
                             return _info.param == SdkCall::CreateBanner ? "Create" : "Load";
                         });

} // namespace
