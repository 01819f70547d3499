/*
 * A platform client that accepts requests and does nothing with them: it keeps no arguments,
 * reports nothing back and answers zero for the banner height. Since no call leaves any state
 * behind, the calls can come in any order.
 */
#include "plugin/platforms/SilentClient.h"

namespace PellixPlugin::Platforms {

// The ids are neither stored nor checked, so empty ones make no difference here.
void SilentClient::AddNetworkAdmobData(const std::string&, const std::string&, const std::string&,
                                       const std::string&, const std::string&, const std::string&,
                                       const std::string&, const std::string&) {}

void SilentClient::AddNetworkFacebookData(const std::string&, const std::string&,
                                          const std::string&, const std::string&,
                                          const std::string&, const std::string&,
                                          const std::string&, const std::string&) {}

void SilentClient::AddNetworkUnityAdsData(const std::string&) {}

void SilentClient::CreateBannerXml(bool, int, bool, const std::string&) {}

void SilentClient::BannerSetBackgroundColor(const std::string&) {}

// Neither a reward nor a close is reported from here, so a callback waiting for one stays pending.
void SilentClient::RewardShow(bool, const std::string&, const std::string&) {}

// No button answer follows, so a caller that waits for one before opening its next pop-up must get
// it elsewhere.
void SilentClient::PopupsShow(const std::string&, const std::string&, const std::string&) {}

void SilentClient::PopupsShow(const std::string&, const std::string&, const std::string&,
                              const std::string&) {}

void SilentClient::PopupsShow(const std::string&, const std::string&, const std::string&,
                              const std::string&, const std::string&) {}

void SilentClient::ScenarioInit() {}

void SilentClient::SetNetworksParams(bool, bool, bool, bool, bool, bool) {}

void SilentClient::Start() {}

void SilentClient::ApplicationPause(bool) {}

void SilentClient::BannerShow() {}

void SilentClient::BannerHide() {}

void SilentClient::BannerSetGravity(BannerGravity) {}

void SilentClient::BannerSetBackground(bool) {}

float SilentClient::BannerGetHeight() {
    // The same value PxPlatform gives when it has no client.
    return 0.0f;
}

void SilentClient::InterstitialSetPeriodShow(int) {}

void SilentClient::InterstitialShow() {}

void SilentClient::ToastShow(int, const std::string&) {}

// The quit question gets no answer from here.
void SilentClient::AppTryQuit(int) {}

void SilentClient::AppQuit() {}

} // namespace PellixPlugin::Platforms
