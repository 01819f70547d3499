/*
 * Stores one platform's ad ids and hands them out by price index. The setters overwrite the same
 * fields that the designer configures, so the last write wins, and the getters return copies that
 * do not follow later changes. UseTestIds lets a platform variant replace the ad ids in one call.
 */
#include "plugin/adsonly/AdmobPlatform.h"

namespace PellixSDKOnlyAdmob {
namespace {

// The price of an index: 1 medium, 2 high, anything else low.
const std::string& ByPrice(int _index, const std::string& _low, const std::string& _medium,
                           const std::string& _high) {
    // The result refers to one of the arguments; the getters pass members and copy the result into
    // their return value, so no reference leaves them.
    switch (_index) {
    case 1:
        return _medium;
    case 2:
        return _high;
    default:
        return _low;
    }
}

} // namespace

void AdmobPlatform::SetAdmobAppID(const std::string& _admobAppID) {
    m_admobAppID = _admobAppID;
}

void AdmobPlatform::SetAdmobBannersID(const std::string& _bannerLow,
                                      const std::string& _bannerMedium,
                                      const std::string& _bannerHigh) {
    m_bannerLow = _bannerLow;
    m_bannerMedium = _bannerMedium;
    m_bannerHigh = _bannerHigh;
}

void AdmobPlatform::SetAdmobIntersID(const std::string& _interLow, const std::string& _interMedium,
                                     const std::string& _interHigh) {
    m_interLow = _interLow;
    m_interMedium = _interMedium;
    m_interHigh = _interHigh;
}

void AdmobPlatform::SetAdmobRewardID(const std::string& _rewardLow) {
    m_rewardLow = _rewardLow;
}

std::string AdmobPlatform::GetAppIdentifier() const {
    return m_appIdentifier;
}

std::string AdmobPlatform::GetAdmobAppID() const {
    return m_admobAppID;
}

std::string AdmobPlatform::GetAdmobBannerID(int _index) const {
    return ByPrice(_index, m_bannerLow, m_bannerMedium, m_bannerHigh);
}

std::string AdmobPlatform::GetAdmobInterID(int _index) const {
    return ByPrice(_index, m_interLow, m_interMedium, m_interHigh);
}

std::string AdmobPlatform::GetAdmobRewardID() const {
    return m_rewardLow;
}

// Goes through the virtual setters and leaves m_appIdentifier as configured, so the store link is
// still built from the game's own identifier in test mode.
void AdmobPlatform::UseTestIds(const std::string& _appId, const std::string& _banner,
                               const std::string& _inter, const std::string& _reward) {
    SetAdmobAppID(_appId);
    SetAdmobBannersID(_banner, "", "");
    SetAdmobIntersID(_inter, "", "");
    SetAdmobRewardID(_reward);
}

} // namespace PellixSDKOnlyAdmob
