/*
 * Records the application id and the initialised flag; checkCall comes first, so if it throws
 * neither changes.
 */
#include "platform/ads/AdsSdk.h"

#include "engine/base/Log.h"
#include "platform/ads/AdNetwork.h"

namespace platform::ads {

void AdsSdk::initialize(const std::string& appId) {
    AdNetwork::checkCall(SdkCall::Initialize, "initialize");
    s_appId = appId;
    s_initialized = true;
    engine::Log::info("ads: initialised for application " + appId);
}

} // namespace platform::ads
