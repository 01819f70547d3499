/*
 * Supplies the builders for the two objects that PellixManager::Create spawns. Each builder
 * creates a scene object, adds its main component and an ad unit component, and fills in their
 * fixed values. Register has to run before the first PellixManager::getInstance, since Create
 * looks the templates up by name and gives up on a missing one.
 */
#include "plugin/PluginTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "plugin/PellixManager.h"
#include "plugin/adsonly/AdmobIdAndroid.h"
#include "plugin/adsonly/PellixSDKOnlyAdmob.h"
#include "plugin/platforms/AdUnitsAndroid.h"

namespace {

// The ad network's published Android test identifiers; the ads run in test mode.
constexpr const char* kTestAppId = "ca-app-pub-3940256099942544~3347511713";
// Both builders use these constants, so a change here reaches the manager's units and the ads-only
// ids together.
constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterId = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardId = "ca-app-pub-3940256099942544/5224354917";

// The maker's own ad service account and token are not built in: the full platform
// path that would use them is not started by this game.
engine::GameObject& buildManager(engine::World& _world) {
    // Create finds this component with getComponent on the spawned object; without it mc_this
    // would stay null.
    engine::GameObject& object = _world.createObject(PellixManager::kManagerTemplate);
    auto& manager = object.addComponent<PellixManager>();
    // Goes with the test identifiers, as m_isTest does in buildAdsOnly; change flags and
    // identifiers together.
    manager.m_isTesting = true;
    manager.m_isCOPPA = false;
    manager.m_admobAppId = kTestAppId;
    manager.m_isAdmob = true;
    manager.m_bannerStartAwake = true;
    manager.m_bannerGravity = PellixManager::BannerGravity::Bottom;

    // The ad units of the full platform path, by network and price.
    auto& units = object.addComponent<PellixPlugin::Main::AdUnitsAndroid>();
    // The chained assignment gives all three price levels the same unit, so low, medium and high
    // do not differ for this network.
    units.m_admobBannerLow = units.m_admobBannerMedium = units.m_admobBannerHigh = kTestBannerId;
    units.m_admobInterstitialLow = units.m_admobInterstitialMedium = units.m_admobInterstitialHigh =
        kTestInterId;
    // Only the low level is set for rewarded ads, here and for the other network below; the
    // ads-only ids do the same.
    units.m_admobRewardLow = kTestRewardId;
    // Unlike the units above, these names differ by level, so each must go to its own field.
    units.m_facebookBannerLow = "crystalroad_banner_low";
    units.m_facebookBannerMedium = "crystalroad_banner_medium";
    units.m_facebookBannerHigh = "crystalroad_banner_high";
    units.m_facebookInterstitialLow = "crystalroad_inter_low";
    units.m_facebookInterstitialMedium = "crystalroad_inter_medium";
    units.m_facebookInterstitialHigh = "crystalroad_inter_high";
    units.m_facebookRewardLow = "crystalroad_reward_low";
    units.m_unityGameId = "1000001";
    return object;
}

// Builds the object whose PellixSDKOnlyAdmob component Create initialises with the quit callback.
engine::GameObject& buildAdsOnly(engine::World& _world) {
    engine::GameObject& object = _world.createObject(PellixManager::kAdsOnlyTemplate);
    auto& adsOnly = object.addComponent<PellixSDKOnlyAdmob::PellixSDKOnlyAdmob>();
    adsOnly.m_isTest = true;
    // Matches m_isCOPPA = false in buildManager; the two flags are set separately, so a change to
    // one does not carry over.
    adsOnly.m_forChildrenUnder13YearsOld = false;
    // Banners, interstitials and rewarded ads each have their own switch, and ids for all three
    // are filled in below.
    adsOnly.m_isUseBanners = true;
    adsOnly.m_isUseInters = true;
    adsOnly.m_isUseReward = true;
    adsOnly.m_showInterPeriod = 60.0f;
    adsOnly.m_showRewardPeriod = 30.0f;
    adsOnly.m_developerName = "Crystal Road Games";
    adsOnly.m_urlSite = "https://crystalroad.example";

    // The ids sit in a component of their own on the same object, apart from the settings above.
    auto& ids = object.addComponent<PellixSDKOnlyAdmob::Android::AdmobIdAndroid>();
    ids.m_appIdentifier = "com.crystalroad.game";
    ids.m_admobAppID = kTestAppId;
    ids.m_bannerLow = ids.m_bannerMedium = ids.m_bannerHigh = kTestBannerId;
    ids.m_interLow = ids.m_interMedium = ids.m_interHigh = kTestInterId;
    ids.m_rewardLow = kTestRewardId;
    return object;
}

} // namespace

void PluginTemplates::Register(engine::Resources& _resources) {
    // The key is the same constant the builder names its object with and Create searches for, so
    // the three cannot drift apart.
    _resources.addTemplate(PellixManager::kManagerTemplate, buildManager);
    _resources.addTemplate(PellixManager::kAdsOnlyTemplate, buildAdsOnly);
}
